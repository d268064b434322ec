#pragma once

#include <QColor>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "collections/bookmark_view.h"
#include "platform/link/types.h"
#include "tables/table.h"

class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolBar;
class QTreeView;
class QListView;
namespace quillon::link {
class Manager;
class AppProfile;
}  // namespace quillon::link
class QDateTime;

namespace quillon {
class BrowserTab;
class SettingsStore;
class BookmarkStore;
class ListStore;
class TileList;
class WebView;
}  // namespace quillon
namespace quillon::mail {
class MailAccounts;
}  // namespace quillon::mail
namespace quillon::history {
class HistoryModel;
class HistoryStore;
struct Visit;
}  // namespace quillon::history
namespace quillon::toolbar {
class SiteStore;
}  // namespace quillon::toolbar
namespace quillon::liststree {
class ListsTreeModel;
}  // namespace quillon::liststree
namespace quillon {
class CameraSource;
}  // namespace quillon
namespace quillon::thumbs {
class ThumbsModel;
class ThumbStore;
struct StoredThumbs;
}  // namespace quillon::thumbs

// The main window: address box, browser tabs, the left panel (bookmark tiles, lists tree,
// thumbnails, history) and the site toolbar.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // The stores whose rows the window shows, owned by the application.
    struct Stores {
        quillon::history::HistoryStore& history;
        quillon::toolbar::SiteStore& sites;
        quillon::thumbs::ThumbStore& thumbs;
        quillon::SettingsStore& settings;
    };
    explicit MainWindow(Stores stores, QWidget* parent = nullptr);
    ~MainWindow() override;

    QString CURWIN_URL;
    QString CURWIN_URLNAME;
    int WKCOUNT = 0;
    int WKTABINDX = 0;
    QString CURRBOOKMK_FLDER;
    bool CANCEL_FLG = false;
    bool RUNLIST_FLG = false;
    QString HELP_FILE;
    int WKTHMB_INDX = 0;
    // The text the device-link profile carries, made at the first showing.
    QString ProfileText;

    // Controls, named as the rest of the program knows them.
    QToolBar* ToolBar1 = nullptr;
    QComboBox* Edit1 = nullptr;
    QTabWidget* TabControl1 = nullptr;
    QWidget* TabItem1 = nullptr;
    QWidget* TabItem2 = nullptr;
    QWidget* TabItem3 = nullptr;
    QWidget* TabItem4 = nullptr;
    quillon::TileList* TileList1 = nullptr;
    QTreeView* TreeView1 = nullptr;
    QListView* ListBox1 = nullptr;
    QTreeView* TreeView2 = nullptr;
    QSplitter* Splitter1 = nullptr;
    QTabWidget* TabControl2 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QToolBar* ToolBar2 = nullptr;
    QListWidget* ListBox2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* Image3 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QTimer* Timer1 = nullptr;

    QPushButton* GoBtn = nullptr;
    QPushButton* NextBtn = nullptr;
    QPushButton* PriorBtn = nullptr;
    QPushButton* OpenBtn = nullptr;
    QPushButton* ListBtn = nullptr;
    QPushButton* ThumbBtn = nullptr;
    QPushButton* AddListBtn = nullptr;
    QPushButton* SourceBtn = nullptr;
    QPushButton* DeleteBtn = nullptr;
    QPushButton* PasswordBtn = nullptr;
    QPushButton* BookMarksBtn = nullptr;
    QPushButton* SendPageBtn = nullptr;
    QPushButton* EMailBtn = nullptr;
    QPushButton* OptnBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

    // Tables opened while the window is created.
    void OpenDataFile3();
    void OpenDataFile9();

    // Toolbar buttons that show other windows.
    void ListBtnClick();
    void AddListBtnClick();
    void PasswordBtnClick();
    void EMailBtnClick();
    void OptnBtnClick();
    void HelpBtnClick();
    void BookMarksBtnClick();

    // --- Browser tabs and navigation ---
    // Opens the address box text in a new tab: the one way a typed or stored page is opened.
    void GoBtnClick();
    // Opens an address taken from the stored tables (tiles, lists, the site toolbar,
    // thumbnails, history, a list run) as Go does, under pageName when one is given. An
    // address that would run script opens nothing and leaves the page name as it was: status
    // (this window's status label when null) says so, and the answer is false.
    bool openStoredAddress(const QString& address, const std::optional<QString>& pageName = {},
                           QLabel* status = nullptr);
    // Opens a page that came from outside (a received mail) in a new untrusted tab, as Go would,
    // but leaves the address box's text and list alone.
    void openUntrustedPage(const QString& address);
    // 1-based position of the last C in S; -1 when there is none.
    static int InStrRev(const QString& S, QChar C);
    // True when an open tab stores exactly the address box text.
    bool ChkDupWebinTab() const;
    void TabControl2Change();
    // The web view of a tab finished a load; only a successful one counts as completed.
    void TMSFMXWebBrowser1NavigateComplete(quillon::BrowserTab* tab, bool ok);
    void DeleteBtnClick();
    void NextBtnClick();
    void PriorBtnClick();
    void OpenBtnClick();
    void SourceBtnClick();
    void Edit1KeyDown(int key);
    void Edit1DblClick();
    // The tab shown, or nullptr when none is open.
    quillon::BrowserTab* ActiveBrowserTab() const;
    // Web views by slot number (1 to 50; slot 0 is never used). A view whose tab was closed
    // stays in its slot, idle, until a new tab takes the slot.
    std::array<QPointer<quillon::WebView>, 51> WkWebBrowser;

    // --- History ---
    static QString FlopDate(const QDateTime& pDate);
    static QString FormatDate(const QString& WrkDate);
    // Stores a loaded page with the time of now and saves History.cds at once.
    void AddToHistory(const QString& pageName, const QString& pageAddress);
    // Rebuilds TreeView2 from the history store in its current order.
    void LoadHistory();
    void TreeView2DblClick();
    void TreeView2KeyDown(int key);

    // --- Bookmark tiles ---
    // The main window's own walk through the bookmark store; it starts at the top level.
    std::unique_ptr<quillon::BookmarkView> BookMarkView;
    // The bookmark tiles show this store and follow it from now on.
    void setBookmarkStore(quillon::BookmarkStore& store);
    void LoadBookMarks();
    void LoadBookMarkURLs();
    void BookMarkSelected();
    void TileList1TileClick();
    // Columns follow the list's width and rows its height.
    void TileList1Resize();
    void TileList1TileMouseUp(Qt::MouseButton button);
    void TileList1KeyDown(int key);
    void mnuRenameFavClick();
    void mnuDelFavClick();

    // --- Lists tree ---
    // The lists tree shows this store and follows it from now on.
    void setListStore(quillon::ListStore& store);
    // Where an account received from the paired device is stored.
    void setMailAccounts(quillon::mail::MailAccounts& accounts) { mailAccounts = &accounts; }
    // Rebuilds TreeView1: every list of the store with its addresses.
    void rebuildListsTree();
    void TreeView1DblClick();
    void TreeView1KeyDown(int key);

    // --- Site toolbar ---
    // What a site button carries beside its text and picture.
    enum SiteButtonRole { SiteTagStringRole = Qt::UserRole, SiteStyleNameRole };
    // Builds the buttons anew from the site store, in its order.
    void LoadToolBar2();
    // One site button at position WrkIndex (at the end when the list is shorter).
    void AddToToolBar2(const QString& WrkName, const QString& WrkURL, int WrkIndex);
    void ListBox2DblClick();
    void ListBox2KeyDown(int key);

    // --- Thumbnails ---
    // The camera in use; none until "Thumb" first finds one.
    quillon::CameraSource* VideoCamera = nullptr;
    // A frame has arrived from the camera in this run.
    bool STRTVIDCAP_FLG = false;
    void ThumbBtnClick();
    void StartVideoCapture();
    void SampleBufferReady();
    // One item at position WrkIndex (at the end when the list is shorter).
    void AddThumb(const QString& WrkName, const QString& WrkURL, int WrkID, int WrkIndex,
                  const QImage& WrkPicture);
    void ListBox1DblClick();
    void ListBox1KeyDown(int key);

    // --- Device link ---
    quillon::link::Manager* TethMangr1 = nullptr;
    quillon::link::AppProfile* TetheringAppProfile1 = nullptr;
    // Empties the device list, unpairs every paired manager and starts discovery.
    void FindList();
    // Lists the remote profiles of the companion app, connects to the first, switches the
    // three Send buttons.
    void RefreshList();
    void TethMangr1EndManagersDiscovery(const QList<quillon::link::ManagerInfo>& managers);
    void TethMangr1EndProfilesDiscovery();
    void TethMangr1RemoteManagerShutdown();
    // Asked on the link's worker thread: answers with the constant only.
    static QString TethMangr1RequestManagerPassword(const QString& managerId);
    void SendPageBtnClick();
    void SendURLText(const QString& url);
    // The profile the selected item of the device list stands for; none when the list is empty.
    std::optional<quillon::link::ProfileInfo> TargetProfile();

    // --- Receiving from the paired device ---
    // Transfer files received since the last merge question.
    int WKRECV_COUNT = 0;
    // Rows of the transfer being merged that were refused, bookmarks and lists together.
    int receivedRowsRefused = 0;
    void TetheringAppProfile1ResourceReceived(const quillon::link::ReceivedResource& resource);
    // Merge the received transfer files into the bookmark and list tables.
    void AddTranBookMarks();
    void AddListURLs();
    // Stores the account record held in Memo1.
    void AddTransferToDataBase();

    // Closing without any question (a signal from the system asked the program to end).
    void CloseWithoutQuestions();

    // The small pictures of the trees, the site toolbar and the tile menu.
    static QPixmap ballPicture();
    static QPixmap calendarPicture();
    static QPixmap renamePicture();
    static QPixmap deletePicture();

    // Opens the device link's sockets and looks for devices; done once the windows that show
    // the devices exist.
    void startDeviceLink();

signals:
    // The main window closed: the program ends.
    void closed();
    // Source: the page-source window is to show the source of address.
    void pageSourceRequested(const QString& address, const QString& captionPrefix);
    // Password: the password window is to come to the front.
    void passwordsRequested();
    // "Lists": the list editor is to be shown in front.
    void listEditorRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    // The history (table and tree) and the lists tree, filled once the window is on the screen.
    void FillPanelsAfterShowing();
    // Opens the history table when it is not yet open; once only.
    void OpenHistoryOnce();
    void OpenHistoryOnWorker(const std::function<void()>& whenShown);
    void FormResize();
    void FormCloseQuery();
    void Timer1Timer();
    void TrimHistory();
    QString clockText() const;

    void buildToolBar1();
    void buildLeftPanel();
    void buildBrowserArea();
    void buildStatusBar();
    void buildToolBar2();
    QPushButton* addToolButton(const QString& name, const QString& caption);

    // Device link: the profile each item of the device list stands for, in item order.
    void createDeviceLink();
    void setSendButtonsEnabled(bool enabled);
    QList<quillon::link::ProfileInfo> listedProfiles;
    // Devices whose key the user has not accepted wait here to be asked about, one at a time,
    // from the top of the event loop.
    void askNextPairing();
    void askNextPairingLater(int delayMs = 0);
    QList<quillon::link::PairingRequest> pairingRequests;
    bool askingPairing = false;
    // The device the resource being handled came from, named by the questions it raises.
    QString resourceSender;
    QString senderText(const quillon::link::ReceivedResource& resource) const;

    bool shownOnce = false;
    bool closing = false;
    bool noQuestions = false;

    // Browser tabs and navigation.
    void wireBrowserTabs();
    void activateBrowserTab(int index);
    // Adds a tab with its view loading the address (not yet active), named pageName until its
    // page loads (the address when empty); its index, or -1 when every slot is taken (the
    // status label then says so).
    int addBrowserTab(const QString& address, const QString& pageName, bool untrusted);
    void OpenStartPages();
    // Disconnects every view, then releases every tab with its view (closing).
    void ReleaseBrowserTabs();
    quillon::WebView* ActiveWebView() const;
    // CURWIN_URL and CURWIN_URLNAME follow the page the active tab shows.
    void publishCurrentPage(const quillon::BrowserTab& active);
    // The page name last made current by the tabs themselves.
    QString publishedPageName;

    // Downloads.
    void wireDownloads();

    // History.
    void wireHistory();
    // A new visit goes last in TreeView2, under its day.
    void showNewVisit(const quillon::history::Visit& visit);
    quillon::history::HistoryStore& historyStore;
    bool historyOpened = false;
    quillon::history::HistoryModel* historyModel = nullptr;

    // Lists tree.
    void wireListsTree();
    quillon::liststree::ListsTreeModel* listsModel = nullptr;
    quillon::ListStore* listStore = nullptr;
    quillon::BookmarkStore* bookmarkStore = nullptr;
    quillon::mail::MailAccounts* mailAccounts = nullptr;

    // Bookmark tiles.
    void wireBookmarkTiles();

    // Site toolbar.
    void wireSiteToolbar();
    // Five buttons to a row, sharing the row's width.
    void layOutSiteButtons();
    void removeSiteButton(const QString& address);
    quillon::toolbar::SiteStore& siteStore;

    // Thumbnails: the list follows the thumbnail store (see thumbnails.cpp).
    void wireThumbnails();
    void LoadThumbNails(const quillon::thumbs::StoredThumbs& stored);
    void storeThumb(const QString& address, const QByteArray& png, const QImage& picture);
    void removeThumbItem(const QString& address);
    quillon::thumbs::ThumbsModel* thumbsModel = nullptr;
    quillon::thumbs::ThumbStore& thumbStore;

    // Settings: the window wears the worn style, shows the site toolbar and the background
    // picture as the settings say, and follows them.
    void followSettings();
    void showSettings();
    quillon::SettingsStore& settings_;
    // The background picture last asked for.
    QString shownPicture_;
};

extern MainWindow* Quillon1;
