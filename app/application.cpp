#include "app/application.h"

#include <QAbstractItemView>
#include <QDir>
#include <QThreadPool>

#include "app/install_paths.h"
#include "app/startup_report.h"
#include "app/windows.h"
#include "collections/bookmark_store.h"
#include "collections/list_store.h"
#include "collections/site_store.h"
#include "mail/contact_store.h"
#include "mail/mail_accounts.h"
#include "mainwindow/history_store.h"
#include "mainwindow/thumb_store.h"
#include "passwords/password_store.h"
#include "platform/engine/engine.h"
#include "platform/forms/first_painting.h"
#include "platform/link/service/device_link.h"
#include "settings/settings_store.h"
#include "tables/opener.h"
#include "tables/read_ahead.h"
#include "tables/schemas.h"

namespace quillon {

// The main window's tiles show the bookmark store's tables: they are read and sorted on workers
// while the windows before the bookmarks window are built. Of the bookmarks, the first showing
// needs only those outside every folder: when there are none, the bookmarks are read once the
// window has been painted. The data folder is the working folder.
Application::Application()
    : settingsStore_(std::make_unique<SettingsStore>(
          ProgramFolders{QDir::currentPath(), installedFolder("styles"), installedFolder("help"),
                         QDir::currentPath()})),
      listStore_(std::make_unique<ListStore>([this](const QString& fileName) {
          return settingsStore_->folders().dataFile(fileName);
      })),
      bookmarkStore_(std::make_unique<BookmarkStore>([this](const QString& fileName) {
          return settingsStore_->folders().bookmarksFile(fileName);
      })),
      historyStore_(std::make_unique<history::HistoryStore>()),
      siteStore_(std::make_unique<toolbar::SiteStore>()),
      thumbStore_(std::make_unique<thumbs::ThumbStore>()),
      mailAccounts_(std::make_unique<mail::MailAccounts>(
          [this] { return settingsStore_->folders().dataFile("EMailCfg.cds"); })),
      contactStore_(std::make_unique<mail::ContactStore>(
          [this] { return settingsStore_->folders().dataFile("EMailAddr.cds"); })),
      passwordStore_(std::make_unique<PasswordStore>(
          [this] { return settingsStore_->folders().dataFile("Passwords.cds"); },
          [this] {
              const MainWindow::ShownPage page = mainWindow().shownPage();
              return PasswordStore::Page{page.name, page.address};
          })),
      deviceLink_(std::make_unique<link::DeviceLink>()) {
    const TableReadAhead bookmarks(
        {{&schemas::favFolders(), BookmarkStore::kFolderOrder},
         {&schemas::favDetl(), BookmarkStore::kBookmarkOrder, BookmarkStore::kTopLevelFields}},
        QDir::currentPath());
    mainWindow_ = new MainWindow({*historyStore_, *siteStore_, *thumbStore_, *settingsStore_});
    QObject::connect(mainWindow_, &MainWindow::panelsFilled, [] { panelsFilled(); });
    windows_ << mainWindow_;
    mainWindow().setListStore(*listStore_);
    mainWindow().setMailAccounts(*mailAccounts_);
    mainWindow().setDeviceLink(*deviceLink_);
    listEditor_ = new ListEditor(*listStore_);
    addToDialog_ = new AddToDialog(*siteStore_);
    windows_ << listEditor_ << addToDialog_;
    addToDialog_->setListStore(*listStore_);
    addToDialog_->setBookmarkStore(*bookmarkStore_);
    bookmarksAfterPainting_ = !bookmarks.holdsRowWithEmpty(schemas::favDetl());
    bookmarksWindow_ =
        new BookmarksWindow(*bookmarkStore_, nullptr,
                            bookmarksAfterPainting_ ? BookmarksWindow::Bookmarks::OpenLater
                                                    : BookmarksWindow::Bookmarks::OpenNow);
    windows_ << bookmarksWindow_;
    // Given after the tables were opened: the main window loads its level as it shows.
    mainWindow().setBookmarkStore(*bookmarkStore_);
    wireSettings();
    wireMainWindow();
}

void Application::createOtherWindows() {
    if (optionsDialog_) return;
    listRunner_ = new ListRunner;
    newFolderDialog_ = new NewFolderDialog;
    tileEditDialog_ = new TileEditDialog(*bookmarkStore_);
    optionsDialog_ = new OptionsDialog(*settingsStore_, *thumbStore_);
    windows_ << optionsDialog_ << (sourceWindow_ = engine().newPageSourceWindow(*settingsStore_))
             << listRunner_ << (passwordsWindow_ = new PasswordsWindow(*passwordStore_))
             << newFolderDialog_
             << (mailWindow_ = engine().newMailWindow(*mailAccounts_, *settingsStore_))
             << (accountsDialog_ = new AccountsDialog(*mailAccounts_))
             << (addressBook_ = new AddressBook(*contactStore_)) << (helpWindow_ = new HelpWindow)
             << tileEditDialog_;
    optionsDialog_->setListStore(*listStore_);
    optionsDialog_->setBookmarkStore(*bookmarkStore_);
    optionsDialog_->setMailAccounts(*mailAccounts_);
    optionsDialog_->setPasswordStore(*passwordStore_);
    optionsDialog().setDeviceLink(*deviceLink_);
    accountsDialog().setDeviceLink(*deviceLink_);
    wireSettingsOfOtherWindows();
    wireHelp();
    wireLists();
    wireBookmarks();
    wireMail();
}

void Application::showHelp(const QString& page) {
    if (helpWindow_) helpWindow_->showTopic(page);
}

bool Application::otherWindowsMade() const { return optionsDialog_ != nullptr; }

Application::~Application() {
    while (!windows_.isEmpty()) delete windows_.takeLast();
    optionsDialog_ = nullptr;
}

MainWindow& Application::mainWindow() { return *mainWindow_; }
ListEditor& Application::listEditor() { return *listEditor_; }
AddToDialog& Application::addToDialog() { return *addToDialog_; }
BookmarksWindow& Application::bookmarksWindow() { return *bookmarksWindow_; }
OptionsDialog& Application::optionsDialog() { return *optionsDialog_; }
SourceWindow& Application::sourceWindow() { return static_cast<SourceWindow&>(*sourceWindow_); }
ListRunner& Application::listRunner() { return *listRunner_; }
PasswordsWindow& Application::passwordsWindow() { return *passwordsWindow_; }
NewFolderDialog& Application::newFolderDialog() { return *newFolderDialog_; }
MailWindow& Application::mailWindow() { return static_cast<MailWindow&>(*mailWindow_); }
AccountsDialog& Application::accountsDialog() { return *accountsDialog_; }
AddressBook& Application::addressBook() { return *addressBook_; }
HelpWindow& Application::helpWindow() { return *helpWindow_; }
TileEditDialog& Application::tileEditDialog() { return *tileEditDialog_; }

namespace {

// An item view lays out its rows when it first paints and then asks to be painted again: the
// window would be drawn twice, the second time after waiting for the display to take the first.
// Laid out now, with their sizes settled by the showing, they are drawn once.
void layOutItemViews(QWidget* window) {
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>())
        if (view->isVisible()) view->doItemsLayout();
}

}  // namespace

// Qt's raster painting shares larger fills out to the global thread pool. In the first painting
// waking those threads costs more than the fills themselves (up to a millisecond each on a
// virtual machine), so the pool keeps one thread until the window has been painted.
//
// Then the panels are filled (the main window asks for that as it shows) and the other windows
// are made. Nobody can send before the window is seen: the device link's sockets open last,
// once the windows that show its devices exist.
void Application::showMainWindow() {
    QThreadPool* pool = QThreadPool::globalInstance();
    const int poolThreads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    mainWindow().show();
    layOutItemViews(&mainWindow());
    afterFirstPainting(&mainWindow(), [this, pool, poolThreads] {
        pool->setMaxThreadCount(poolThreads);
        if (bookmarksAfterPainting_) guarded([this] { bookmarkStore_->openBookmarks(); });
        createOtherWindows();
        guarded([this] { mainWindow().startDeviceLink(); });
    });
}

}  // namespace quillon
