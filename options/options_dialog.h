#pragma once

#include <QString>
#include <QWidget>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolBar;
namespace quillon {
class BookmarkStore;
class ListStore;
class PasswordStore;
}  // namespace quillon
namespace quillon::thumbs {
class ThumbStore;
}  // namespace quillon::thumbs
namespace quillon::link {
class DeviceLink;
}  // namespace quillon::link
namespace quillon::mail {
class MailAccounts;
}  // namespace quillon::mail

// The options dialog: edits the main window's option fields, previews and applies the window
// styles, and carries the controls of the transfer to the paired device and of the backup.
class OptionsDialog : public QWidget {
    Q_OBJECT

public:
    // A restore of Thumbs.cds goes through `thumbs`.
    explicit OptionsDialog(quillon::thumbs::ThumbStore& thumbs, QWidget* parent = nullptr);
    // The URL-lists check list shows this store's lists and follows them from now on; the
    // transfer and the backup reach the lists through it.
    void setListStore(quillon::ListStore& store);
    // The device list shows the link's devices, Send follows whether there is one, and
    // Connect looks for devices again.
    void setDeviceLink(quillon::link::DeviceLink& link);
    // The bookmark folders check list follows this store; the transfer and the backup reach
    // the bookmarks through it.
    void setBookmarkStore(quillon::BookmarkStore& store);
    // The backup copies the mail accounts.
    void setMailAccounts(quillon::mail::MailAccounts& accounts) { mailAccounts = &accounts; }
    void setPasswordStore(quillon::PasswordStore& store) { passwordStore = &store; }

    QToolBar* ToolBar1 = nullptr;
    QPushButton* SaveBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QTabWidget* TabControl1 = nullptr;
    QWidget* TabItem1 = nullptr;  // "Styles"
    QWidget* TabItem2 = nullptr;  // "General"
    QWidget* TabItem3 = nullptr;  // "EMail"
    QWidget* TabItem4 = nullptr;  // "Backup"

    // Styles tab. The position of the selected item decides the grid text colour.
    QListWidget* ListBox1 = nullptr;

    // General tab.
    QLineEdit* Edit1 = nullptr;  // download folder
    QLineEdit* Edit2 = nullptr;  // start pages 1 to 5
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QLineEdit* Edit19 = nullptr;  // start-up picture
    QCheckBox* CHKDSPWEBPAGES = nullptr;
    QCheckBox* CHKTOOLBAR = nullptr;
    QLineEdit* Edit7 = nullptr;  // network user
    QPushButton* ConnectBtn = nullptr;
    QComboBox* CMBUSERS = nullptr;  // the device list, filled from the device link
    // Check lists of what a send takes along: bookmark folders (each item carries its folder
    // row's names like the add-to dialog's folder list) and URL lists.
    QListWidget* ListBox2 = nullptr;
    QListWidget* ListBox3 = nullptr;
    QPushButton* SendBtn = nullptr;

    // EMail tab.
    QLineEdit* Edit8 = nullptr;  // from address
    QLineEdit* Edit9 = nullptr;  // to addresses 1 to 10
    QLineEdit* Edit10 = nullptr;
    QLineEdit* Edit11 = nullptr;
    QLineEdit* Edit12 = nullptr;
    QLineEdit* Edit13 = nullptr;
    QLineEdit* Edit14 = nullptr;
    QLineEdit* Edit15 = nullptr;
    QLineEdit* Edit16 = nullptr;
    QLineEdit* Edit17 = nullptr;
    QLineEdit* Edit18 = nullptr;
    QCheckBox* CHKTOEMAIL = nullptr;

    // Backup tab.
    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* RDBACKREST1 = nullptr;
    QRadioButton* RDBACKREST2 = nullptr;
    QPushButton* BackRestBtn = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* Label10 = nullptr;

    void LoadData();
    void SaveData();
    void ListBox1ItemClick();
    void SaveBtnClick();
    void HelpBtnClick();
    void Edit1DblClick();
    void Edit19DblClick();
    void ConnectBtnClick();
    void RDBACKREST1Click();
    void RDBACKREST2Click();
    void BackRestBtnClick();
    // Run by BackRestBtnClick on WKFOLDER; false when a failure stopped the run.
    bool BackupDatabase();
    bool RestoreDatabase();
    // Takes the restored options record into the program and this dialog.
    void showRestoredOptions();
    // Send: both transfer files rebuilt from the ticked folders and lists, then sent to the
    // selected device.
    void SendBtnClick();
    void PrePareTransferBookMarks();
    void PrePareTransferList();
    void SendFiles();
    // Rebuilds the folder choices from the add-to dialog's folder list; the folders still
    // there keep their ticks.
    void refillFolderChoices();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    quillon::link::DeviceLink* deviceLink_ = nullptr;
    quillon::thumbs::ThumbStore& thumbStore;

    void FormCreate();
    void FormShow();

    void buildToolBar();
    void buildTabControl();
    void buildStylesTab();
    void buildGeneralTab();
    void buildEMailTab();
    void buildBackupTab();

    // The boxes and check boxes with the main window field each one edits, in saving order.
    std::vector<std::pair<QLineEdit*, QString*>> textFields() const;
    std::vector<std::pair<QCheckBox*, bool*>> flagFields() const;

    // Style preview: the style sheet of this window only; false when the file cannot be read.
    bool previewStyle(const QString& styleFile);
    void previewNoStyle();
    // The row of the selected style, -1 when none is.
    int selectedStyleRow() const;
    // Save on the Styles tab: the selected style goes to the main window and the add-to dialog.
    void saveSelectedStyle();
    QString shownStyleFile;

    QString WKFOLDER;  // the folder chosen last for a backup or restore
    void wireBackupTab();

    void refillCheckLists();
    // Fills the URL-lists check list again; a list ticked before stays ticked.
    void refillListChecks();
    quillon::ListStore* listStore = nullptr;
    quillon::BookmarkStore* bookmarkStore = nullptr;
    quillon::mail::MailAccounts* mailAccounts = nullptr;
    quillon::PasswordStore* passwordStore = nullptr;
    void loadBackgroundPicture();
};

extern OptionsDialog* SetOptn1;
