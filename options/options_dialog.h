#pragma once

#include <QString>
#include <QWidget>
#include <array>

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
class SettingsStore;
struct Settings;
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

// The options dialog: edits the settings, previews and applies the window styles, and carries
// the controls of the transfer to the paired device and of the backup.
//
// Save stores what the tab shown edits: on the Styles tab the selected style, which every
// window wears at once; on the General and EMail tabs the boxes of both; on the Backup tab
// nothing but the record as it is.
class OptionsDialog : public QWidget {
    Q_OBJECT

public:
    // The tabs, in their order.
    enum class Tab { Styles, General, EMail, Backup };
    // What the Backup tab's button does.
    enum class BackupMode { Backup, Restore };

    // A restore of Thumbs.cds goes through `thumbs`, of Options.cds through `settings`.
    OptionsDialog(quillon::SettingsStore& settings, quillon::thumbs::ThumbStore& thumbs,
                  QWidget* parent = nullptr);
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
    void setMailAccounts(quillon::mail::MailAccounts& accounts) { mailAccounts_ = &accounts; }
    void setPasswordStore(quillon::PasswordStore& store) { passwordStore_ = &store; }

signals:
    // Help was asked for this page of the help.
    void helpRequested(const QString& page);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    quillon::SettingsStore& settings_;
    quillon::thumbs::ThumbStore& thumbStore_;
    quillon::link::DeviceLink* deviceLink_ = nullptr;
    // The device list, filled from the device link, and Send, enabled while it lists one.
    QComboBox* deviceBox_ = nullptr;
    QPushButton* sendButton_ = nullptr;

    void selectSavedStyle();
    void showing();
    // The boxes and check boxes show the settings.
    void showSettings(const quillon::Settings& settings);
    // The settings with what the boxes of the General and EMail tabs hold.
    void takeBoxes(quillon::Settings& settings) const;
    void save();
    Tab currentTab() const;
    void showTab(Tab tab);

    void buildToolBar();
    void buildTabControl();
    void buildStylesTab();
    void buildGeneralTab();
    void buildEMailTab();
    void buildBackupTab();

    // Style preview: the style sheet of this window only; false when the file cannot be read.
    bool previewStyle(const QString& styleName);
    void previewNoStyle();
    void previewSelectedStyle();
    // The row of the selected style, -1 when none is.
    int selectedStyleRow() const;
    // The selected style is worn by every window and goes into the settings.
    void takeSelectedStyle(quillon::Settings& settings);
    QString shownStyleFile_;

    // A start-up picture that names a file but cannot be read is reported.
    void checkPicture();
    void chooseDownloadFolder();
    void choosePicture();
    void connectDevices();

    // Backup tab.
    void wireBackupTab();
    BackupMode backupMode() const;
    void runBackupOrRestore();
    // Run on chosenBackupFolder_; false when a failure stopped the run.
    bool backUp();
    bool restore();
    // Takes the restored options into this dialog.
    void showRestoredSettings();
    QString chosenBackupFolder_;

    // Send: both transfer files rebuilt from the ticked folders and lists, then sent to the
    // selected device.
    void sendToDevice();
    void writeBookmarksTransfer();
    void writeListsTransfer();
    void sendTransferFiles();

    void refillCheckLists();
    // Fills the URL-lists check list again; a list ticked before stays ticked.
    void refillListChecks();
    // Rebuilds the folder choices from the bookmark store; the folders still there keep their
    // ticks.
    void refillFolderChoices();
    quillon::ListStore* listStore_ = nullptr;
    quillon::BookmarkStore* bookmarkStore_ = nullptr;
    quillon::mail::MailAccounts* mailAccounts_ = nullptr;
    quillon::PasswordStore* passwordStore_ = nullptr;

    QToolBar* toolBar_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QWidget* stylesTab_ = nullptr;
    QWidget* generalTab_ = nullptr;
    QWidget* mailTab_ = nullptr;
    QWidget* backupTab_ = nullptr;

    // Styles tab. The position of a style in the list decides its grid text colour.
    QListWidget* styleList_ = nullptr;

    // General tab.
    QLineEdit* downloadFolderBox_ = nullptr;
    std::array<QLineEdit*, 5> startPageBoxes_{};
    QLineEdit* pictureBox_ = nullptr;
    QCheckBox* startPagesCheck_ = nullptr;
    QCheckBox* siteToolbarCheck_ = nullptr;
    QLineEdit* deviceUserBox_ = nullptr;
    QPushButton* connectButton_ = nullptr;
    // Check lists of what a send takes along: bookmark folders and URL lists.
    QListWidget* folderChecks_ = nullptr;
    QListWidget* listChecks_ = nullptr;

    // EMail tab.
    QLineEdit* senderBox_ = nullptr;
    std::array<QLineEdit*, 10> recipientBoxes_{};
    QCheckBox* autoFillCheck_ = nullptr;

    // Backup tab.
    QGroupBox* backupChoices_ = nullptr;
    QRadioButton* backupChoice_ = nullptr;
    QRadioButton* restoreChoice_ = nullptr;
    QPushButton* backupButton_ = nullptr;
    QWidget* progressPanel_ = nullptr;
    QLabel* progressLabel_ = nullptr;
};
