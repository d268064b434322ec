#pragma once

#include <QList>
#include <QWidget>
#include <memory>

class MainWindow;
class ListEditor;
class AddToDialog;
class BookmarksWindow;
class OptionsDialog;
class SourceWindow;
class AbstractSourceWindow;
class ListRunner;
class PasswordsWindow;
class NewFolderDialog;
class MailWindow;
class AccountsDialog;
class AddressBook;
class HelpWindow;
class TileEditDialog;

namespace quillon::history {
class HistoryStore;
}  // namespace quillon::history
namespace quillon::toolbar {
class SiteStore;
}  // namespace quillon::toolbar
namespace quillon::thumbs {
class ThumbStore;
}  // namespace quillon::thumbs
namespace quillon::link {
class DeviceLink;
}  // namespace quillon::link
namespace quillon::mail {
class MailAccounts;
class ContactStore;
class MailWindowInterface;
}  // namespace quillon::mail

namespace quillon {

class BookmarkStore;
class ListStore;
class PasswordStore;
class SettingsStore;

// Creates the fourteen windows in a fixed order (each later window relies on the earlier ones),
// owns them until the end and destroys them in reverse order, which writes back every table
// that still holds changes. The stores the windows show are made before the windows and
// destroyed after them, writing back what they hold.
//
// The windows up to the bookmarks window (which opens the bookmark tables the main window's
// tiles show) are made before the main window shows. The other ten are made right after its
// first painting, before anything else that waits for that painting (the panels, the device
// link), so they exist before the user can reach them.
class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    void showMainWindow();
    // Makes the other windows now, if not made yet.
    void createOtherWindows();
    // The windows made after the main window's first painting exist.
    bool otherWindowsMade() const;
    SettingsStore& settingsStore() { return *settingsStore_; }
    ListStore& listStore() { return *listStore_; }
    BookmarkStore& bookmarkStore() { return *bookmarkStore_; }
    history::HistoryStore& historyStore() { return *historyStore_; }
    toolbar::SiteStore& siteStore() { return *siteStore_; }
    mail::MailAccounts& mailAccounts() { return *mailAccounts_; }
    mail::ContactStore& contactStore() { return *contactStore_; }
    PasswordStore& passwordStore() { return *passwordStore_; }
    link::DeviceLink& deviceLink() { return *deviceLink_; }

    // The windows, for the hand-overs between them and for tests.
    MainWindow& mainWindow();
    ListEditor& listEditor();
    AddToDialog& addToDialog();
    BookmarksWindow& bookmarksWindow();
    OptionsDialog& optionsDialog();
    SourceWindow& sourceWindow();
    ListRunner& listRunner();
    PasswordsWindow& passwordsWindow();
    NewFolderDialog& newFolderDialog();
    MailWindow& mailWindow();
    AccountsDialog& accountsDialog();
    AddressBook& addressBook();
    HelpWindow& helpWindow();
    TileEditDialog& tileEditDialog();

private:
    // What the main window asks of the other windows and what they ask of it.
    void wireMainWindow();

    // Help, the page-source window and the password window: what they ask of other windows.
    void wireHelp();
    // The hand-overs of the list editor and the run list (app/lists_wiring.cpp).
    void wireLists();
    // The hand-overs of the bookmarks window, the new-folder, tile edit and add-to dialogs.
    void wireBookmarks();
    // The hand-overs between the mail window, the setup dialog, the address book and the
    // windows they ask for something (app/mail_wiring.cpp).
    void wireMail();

    // Windows made before the main window shows follow the settings; then the others.
    void wireSettings();
    void wireSettingsOfOtherWindows();

    // Shows a page of the help; nothing before the help window is made.
    void showHelp(const QString& page);

    // The stores outlive the windows that show them; the settings, which name the data
    // folder, outlive the other stores.
    std::unique_ptr<SettingsStore> settingsStore_;
    std::unique_ptr<ListStore> listStore_;
    std::unique_ptr<BookmarkStore> bookmarkStore_;
    std::unique_ptr<history::HistoryStore> historyStore_;
    std::unique_ptr<toolbar::SiteStore> siteStore_;
    std::unique_ptr<thumbs::ThumbStore> thumbStore_;
    std::unique_ptr<mail::MailAccounts> mailAccounts_;
    std::unique_ptr<mail::ContactStore> contactStore_;
    std::unique_ptr<PasswordStore> passwordStore_;
    std::unique_ptr<link::DeviceLink> deviceLink_;
    QList<QWidget*> windows_;
    AbstractSourceWindow* sourceWindow_ = nullptr;
    PasswordsWindow* passwordsWindow_ = nullptr;
    HelpWindow* helpWindow_ = nullptr;
    ListEditor* listEditor_ = nullptr;
    ListRunner* listRunner_ = nullptr;
    AddToDialog* addToDialog_ = nullptr;
    BookmarksWindow* bookmarksWindow_ = nullptr;
    NewFolderDialog* newFolderDialog_ = nullptr;
    TileEditDialog* tileEditDialog_ = nullptr;
    mail::MailWindowInterface* mailWindow_ = nullptr;
    AccountsDialog* accountsDialog_ = nullptr;
    AddressBook* addressBook_ = nullptr;
    OptionsDialog* optionsDialog_ = nullptr;
    MainWindow* mainWindow_ = nullptr;
    bool bookmarksAfterPainting_ = false;
};

}  // namespace quillon
