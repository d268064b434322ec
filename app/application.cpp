#include "app/application.h"

#include <QAbstractItemView>
#include <QDir>
#include <QThreadPool>

#include "app/forms.h"
#include "app/startup_report.h"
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
#include "tables/opener.h"
#include "tables/read_ahead.h"
#include "tables/schemas.h"

namespace quillon {

// The main window's tiles show the bookmark store's tables: they are read and sorted on workers
// while the windows before the bookmarks window are built. Of the bookmarks, the first showing
// needs only those outside every folder: when there are none, the bookmarks are read once the
// window has been painted. The data folder is the working folder.
Application::Application()
    : listStore_(std::make_unique<ListStore>([](const QString& fileName) {
          return Quillon1->ROOTPATH + Quillon1->FILE_DELIM + fileName;
      })),
      bookmarkStore_(std::make_unique<BookmarkStore>([](const QString& fileName) {
          return Quillon1->BOOKMARKS_PATH + Quillon1->FILE_DELIM + fileName;
      })),
      historyStore_(std::make_unique<history::HistoryStore>()),
      siteStore_(std::make_unique<toolbar::SiteStore>()),
      thumbStore_(std::make_unique<thumbs::ThumbStore>()),
      mailAccounts_(std::make_unique<mail::MailAccounts>(
          [] { return mail::accountTablePath(Quillon1->ROOTPATH, Quillon1->FILE_DELIM); })),
      contactStore_(std::make_unique<mail::ContactStore>(
          [] { return Quillon1->ROOTPATH + Quillon1->FILE_DELIM + "EMailAddr.cds"; })),
      passwordStore_(std::make_unique<PasswordStore>(
          [] { return Quillon1->ROOTPATH + Quillon1->FILE_DELIM + "Passwords.cds"; },
          [this] {
              const MainWindow::ShownPage page = mainWindow().shownPage();
              return PasswordStore::Page{page.name, page.address};
          })),
      deviceLink_(std::make_unique<link::DeviceLink>()) {
    const TableReadAhead bookmarks(
        {{&schemas::favFolders(), BookmarkStore::FolderOrder},
         {&schemas::favDetl(), BookmarkStore::BookmarkOrder, BookmarkStore::TopLevelFields}},
        QDir::currentPath());
    mainWindow_ = new MainWindow({*historyStore_, *siteStore_, *thumbStore_});
    QObject::connect(mainWindow_, &MainWindow::panelsFilled, [] { panelsFilled(); });
    windows << mainWindow_;
    mainWindow().setListStore(*listStore_);
    mainWindow().setMailAccounts(*mailAccounts_);
    mainWindow().setDeviceLink(*deviceLink_);
    windows << new ListEditor(*listStore_) << new AddToDialog(*siteStore_);
    AddFav1->setListStore(*listStore_);
    AddFav1->setBookmarkStore(*bookmarkStore_);
    bookmarksAfterPainting = !bookmarks.holdsRowWithEmpty(schemas::favDetl());
    windows << new BookmarksWindow(*bookmarkStore_, nullptr,
                                   bookmarksAfterPainting ? BookmarksWindow::Bookmarks::OpenLater
                                                          : BookmarksWindow::Bookmarks::OpenNow);
    // Given after the tables were opened: the main window loads its level as it shows.
    mainWindow().setBookmarkStore(*bookmarkStore_);
    wireMainWindow();
}

void Application::createOtherWindows() {
    if (SetOptn1) return;
    windows << new OptionsDialog(*thumbStore_) << engine().newPageSourceWindow() << new ListRunner
            << new PasswordsWindow(*passwordStore_) << new NewFolderDialog
            << engine().newMailWindow(*mailAccounts_) << new AccountsDialog(*mailAccounts_)
            << new AddressBook(*contactStore_) << new HelpWindow << new TileEditDialog;
    SetOptn1->setListStore(*listStore_);
    SetOptn1->setBookmarkStore(*bookmarkStore_);
    RunList1->setListStore(*listStore_);
    SetOptn1->setMailAccounts(*mailAccounts_);
    SetOptn1->setPasswordStore(*passwordStore_);
    optionsDialog().setDeviceLink(*deviceLink_);
    accountsDialog().setDeviceLink(*deviceLink_);
}

bool Application::otherWindowsMade() const { return SetOptn1 != nullptr; }

Application::~Application() {
    while (!windows.isEmpty()) delete windows.takeLast();
    Quillon1 = nullptr;
    AddList1 = nullptr;
    AddFav1 = nullptr;
    BookMarks1 = nullptr;
    SetOptn1 = nullptr;
    HTMLView1 = nullptr;
    RunList1 = nullptr;
    Passwords1 = nullptr;
    AddFolder1 = nullptr;
    EMail1 = nullptr;
    EMailSet1 = nullptr;
    EMailAddr1 = nullptr;
    HelpWin1 = nullptr;
    DelRenFav1 = nullptr;
}

MainWindow& Application::mainWindow() { return *mainWindow_; }
ListEditor& Application::listEditor() { return *AddList1; }
AddToDialog& Application::addToDialog() { return *AddFav1; }
BookmarksWindow& Application::bookmarksWindow() { return *BookMarks1; }
OptionsDialog& Application::optionsDialog() { return *SetOptn1; }
SourceWindow& Application::sourceWindow() { return *HTMLView1; }
ListRunner& Application::listRunner() { return *RunList1; }
PasswordsWindow& Application::passwordsWindow() { return *Passwords1; }
NewFolderDialog& Application::newFolderDialog() { return *AddFolder1; }
MailWindow& Application::mailWindow() { return *EMail1; }
AccountsDialog& Application::accountsDialog() { return *EMailSet1; }
AddressBook& Application::addressBook() { return *EMailAddr1; }
HelpWindow& Application::helpWindow() { return *HelpWin1; }
TileEditDialog& Application::tileEditDialog() { return *DelRenFav1; }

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
        if (bookmarksAfterPainting) guarded([this] { bookmarkStore_->openBookmarks(); });
        createOtherWindows();
        guarded([this] { mainWindow().startDeviceLink(); });
    });
}

}  // namespace quillon
