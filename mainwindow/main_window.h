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

#include "collections/bookmark_levels.h"
#include "collections/bookmark_view.h"
#include "platform/link/types.h"
#include "tables/table.h"

class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolBar;
class QTreeView;
class QListView;
namespace quillon::link {
class DeviceLink;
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

    // The page the active tab shows, as the other windows store it.
    struct ShownPage {
        QString address;
        QString name;
    };
    ShownPage shownPage() const { return {shownAddress_, shownName_}; }

    // Puts the address in the address box and opens it as Go does.
    void openAddress(const QString& address);
    // Opens an address taken from the stored tables (tiles, lists, the site toolbar,
    // thumbnails, history, a list run) as Go does, under pageName when one is given. An
    // address that would run script opens nothing and leaves the page name as it was: status
    // (this window's status line when null) says so, and the answer is false.
    bool openStoredAddress(const QString& address, const std::optional<QString>& pageName = {},
                           QLabel* status = nullptr);
    // Opens a page that came from outside (a received mail) in a new untrusted tab, as Go would,
    // but leaves the address box's text and list alone.
    void openUntrustedPage(const QString& address);
    // Opens a page of a list run as openStoredAddress does; the view of the tab it opened in (or
    // of the tab holding it already), or nullptr when it was refused or no tab was free.
    QPointer<quillon::WebView> openListPage(const QString& address, QLabel* status);
    // A list is being run: its pages open one after another.
    void setListRunning(bool running) { listRunning_ = running; }
    bool listRunning() const { return listRunning_; }

    // The tabs' slots (1 to 50): the one taken last and the active tab's; 0 while none is
    // taken. The view in a slot (a closed tab's view idles there until a new tab takes it).
    int lastTabSlot() const { return lastSlot_; }
    int activeTabSlot() const { return activeSlot_; }
    quillon::WebView* viewInSlot(int slot) const;
    // The tab shown, or nullptr when none is open.
    quillon::BrowserTab* activeBrowserTab() const;

    // Rebuilds the history tree from the history store in its current order.
    void loadHistory();

    // The status line's text.
    void showStatus(const QString& text);
    // The favorite of the selected tile; none while no tile is selected.
    std::optional<quillon::Favorite> selectedTile() const;
    int tileCount() const;
    // The folder level the tiles show.
    const quillon::FolderStack& tileLevel() const { return bookmarkView_->folders(); }
    // One site button at position index (at the end when the list is shorter).
    void addSiteButton(const QString& name, const QString& address, int index);
    // Transfer files received since the last merge question.
    int receivedTransferFiles() const { return receivedFiles_; }

    // The stores the panels show, followed from now on.
    void setBookmarkStore(quillon::BookmarkStore& store);
    void setListStore(quillon::ListStore& store);
    // Where an account received from the paired device is stored.
    void setMailAccounts(quillon::mail::MailAccounts& accounts) { mailAccounts_ = &accounts; }
    // The link whose devices the Send button sends the page to, and whose received resources
    // this window opens, merges and stores.
    void setDeviceLink(quillon::link::DeviceLink& link);
    // Opens the device link's sockets and looks for devices; done once the windows that show
    // the devices exist.
    void startDeviceLink();

    // Closing without any question (a signal from the system asked the program to end).
    void closeWithoutQuestions();

    // History stamps: yyyyMMddhhmmss, shown as MM/dd/yyyy.
    static QString historyStamp(const QDateTime& when);
    static QString shownDate(const QString& stamp);
    // What a site button carries beside its text and picture.
    enum SiteButtonRole { SiteTagStringRole = Qt::UserRole, SiteStyleNameRole };
    // The small pictures of the trees, the site toolbar and the tile menu.
    static QPixmap ballPicture();
    static QPixmap calendarPicture();
    static QPixmap renamePicture();
    static QPixmap deletePicture();

signals:
    // The main window closed: the program ends.
    void closed();
    // The panels filled after the first showing (the history tree, the lists tree) are full.
    void panelsFilled();
    // What the toolbar buttons and the tile menu ask of the other windows.
    void listEditorRequested();
    void addToRequested();
    void passwordsRequested();
    void mailRequested();
    void optionsRequested();
    void bookmarksRequested();
    void helpRequested(const QString& page);
    void pageSourceRequested(const QString& address, const QString& caption);
    void tileEditRequested();
    // Delete on a tile: the bookmarks window asks and deletes.
    void favoriteDeleteRequested(const quillon::Favorite& favorite);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createWindow();
    void firstShowing();
    // The history (table and tree) and the lists tree, filled once the window is on the screen.
    void fillPanelsAfterShowing();
    // Opens the history table when it is not yet open; once only.
    void openHistoryOnce();
    void openHistoryOnWorker(const std::function<void()>& whenShown);
    void layOutBackground();
    void saveOnClosing();
    void showClock();
    void trimHistory();
    QString clockText() const;

    void buildMainToolBar();
    void buildLeftPanel();
    void buildBrowserArea();
    void buildStatusBar();
    void buildSiteToolBar();
    QPushButton* addToolButton(const QString& name, const QString& caption);
    void wireToolButtons();

    // Tables opened while the window is created.
    void openThumbnails();
    void openSiteToolbar();

    // Browser tabs and navigation.
    void wireBrowserTabs();
    // Opens the address box text in a new tab: the one way a typed or stored page is opened.
    void goButtonClicked();
    // True when an open tab stores exactly the address box text.
    bool tabHoldsTypedAddress() const;
    void browserTabChanged();
    // The web view of a tab finished a load; only a successful one counts as completed.
    void pageLoaded(quillon::BrowserTab* tab, bool ok);
    void closeActiveTab();
    void goForward();
    void goBack();
    void openFile();
    void showPageSource();
    void addressBoxKeyDown(int key);
    void clearAddressBox();
    void activateBrowserTab(int index);
    // Adds a tab with its view loading the address (not yet active), named pageName until its
    // page loads (the address when empty); its index, or -1 when every slot is taken (the
    // status line then says so).
    int addBrowserTab(const QString& address, const QString& pageName, bool untrusted);
    void openStartPages();
    // Disconnects every view, then releases every tab with its view (closing).
    void releaseBrowserTabs();
    quillon::WebView* activeWebView() const;
    // The shown page follows the page the active tab shows.
    void publishCurrentPage(const quillon::BrowserTab& active);
    // Web views by slot number (1 to 50; slot 0 is never used). A view whose tab was closed
    // stays in its slot, idle, until a new tab takes the slot.
    std::array<QPointer<quillon::WebView>, 51> webViews_;
    // The slot last taken and the slot of the active tab.
    int lastSlot_ = 0;
    int activeSlot_ = 0;
    QString shownAddress_;
    QString shownName_;
    // The page name last made current by the tabs themselves.
    QString publishedPageName_;
    bool listRunning_ = false;

    // Downloads.
    void wireDownloads();

    // History.
    void wireHistory();
    // Stores a loaded page with the time of now and saves History.cds at once.
    void addToHistory(const QString& pageName, const QString& pageAddress);
    void historyTreeActivated();
    void historyTreeKeyDown(int key);
    // A new visit goes last in the history tree, under its day.
    void showNewVisit(const quillon::history::Visit& visit);
    quillon::history::HistoryStore& historyStore_;
    bool historyOpened_ = false;
    quillon::history::HistoryModel* historyModel_ = nullptr;

    // Lists tree.
    void wireListsTree();
    // Rebuilds the lists tree: every list of the store with its addresses.
    void rebuildListsTree();
    void listsTreeActivated();
    void listsTreeKeyDown(int key);
    quillon::liststree::ListsTreeModel* listsModel_ = nullptr;
    quillon::ListStore* listStore_ = nullptr;
    quillon::BookmarkStore* bookmarkStore_ = nullptr;
    quillon::mail::MailAccounts* mailAccounts_ = nullptr;

    // Bookmark tiles: the window's own walk through the bookmark store, from the top level.
    void wireBookmarkTiles();
    void loadBookmarkFolders();
    void loadBookmarkTiles();
    void tileClicked();
    // Columns follow the list's width and rows its height.
    void fitTilesToSize();
    void tileMouseUp(Qt::MouseButton button);
    void tilesKeyDown(int key);
    void renameFavoriteChosen();
    std::unique_ptr<quillon::BookmarkView> bookmarkView_;

    // Site toolbar.
    void wireSiteToolbar();
    // Builds the buttons anew from the site store, in its order.
    void loadSiteButtons();
    void siteButtonActivated();
    void siteButtonsKeyDown(int key);
    // Five buttons to a row, sharing the row's width.
    void layOutSiteButtons();
    void removeSiteButton(const QString& address);
    quillon::toolbar::SiteStore& siteStore_;

    // Thumbnails: the list follows the thumbnail store (see thumbnails.cpp).
    void wireThumbnails();
    void takeThumbnail();
    void startVideoCapture();
    // One item at position index (at the end when the list is shorter).
    void addThumb(const QString& name, const QString& address, int id, int index,
                  const QImage& picture);
    void thumbnailActivated();
    void thumbnailsKeyDown(int key);
    void loadThumbnails(const quillon::thumbs::StoredThumbs& stored);
    void storeThumb(const QString& address, const QByteArray& png, const QImage& picture);
    void removeThumbItem(const QString& address);
    quillon::thumbs::ThumbsModel* thumbsModel_ = nullptr;
    quillon::thumbs::ThumbStore& thumbStore_;
    // The camera in use; none until "Thumb" first finds one.
    quillon::CameraSource* camera_ = nullptr;
    // A frame has arrived from the camera in this run.
    bool cameraDelivered_ = false;
    int thumbsAdded_ = 0;

    // Settings: the window wears the worn style, shows the site toolbar and the background
    // picture as the settings say, and follows them.
    void followSettings();
    void showSettings();
    quillon::SettingsStore& settings_;
    // The background picture last asked for.
    QString shownPicture_;

    // Device link and what the paired device sends.
    void sendShownPage();
    void resourceReceived(const quillon::link::ReceivedResource& resource);
    // Merge the received transfer files into the bookmark and list tables.
    void mergeReceivedBookmarks();
    void mergeReceivedLists();
    // Stores the account record received as these lines.
    void storeReceivedAccount(const QString& lines);
    quillon::link::DeviceLink* deviceLink_ = nullptr;
    // The text the device-link profile carries, made at the first showing.
    QString profileText_;
    int receivedFiles_ = 0;
    // Rows of the transfer being merged that were refused, bookmarks and lists together.
    int receivedRowsRefused_ = 0;
    // The device the resource being handled came from, named by the questions it raises.
    QString resourceSender_;

    bool shownOnce_ = false;
    bool closing_ = false;
    bool noQuestions_ = false;

    // Controls.
    QToolBar* mainToolBar_ = nullptr;
    QComboBox* addressBox_ = nullptr;
    QTabWidget* leftPanel_ = nullptr;
    QWidget* tilesPage_ = nullptr;
    QWidget* listsPage_ = nullptr;
    QWidget* thumbsPage_ = nullptr;
    QWidget* historyPage_ = nullptr;
    quillon::TileList* tiles_ = nullptr;
    QTreeView* listsTree_ = nullptr;
    QListView* thumbnailList_ = nullptr;
    QTreeView* historyTree_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QTabWidget* browserTabs_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    QLabel* clockLabel_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    QToolBar* siteToolBar_ = nullptr;
    QListWidget* siteButtons_ = nullptr;
    QLabel* backgroundPicture_ = nullptr;
    QMenu* tileMenu_ = nullptr;
    QTimer* clockTimer_ = nullptr;

    QPushButton* goButton_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    QPushButton* priorButton_ = nullptr;
    QPushButton* openButton_ = nullptr;
    QPushButton* listsButton_ = nullptr;
    QPushButton* thumbButton_ = nullptr;
    QPushButton* addToButton_ = nullptr;
    QPushButton* sourceButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QPushButton* passwordsButton_ = nullptr;
    QPushButton* bookmarksButton_ = nullptr;
    QPushButton* sendButton_ = nullptr;
    QPushButton* mailButton_ = nullptr;
    QPushButton* optionsButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
};
