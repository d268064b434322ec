/*
 * Builds the bookmark store's window as a dialog that reaches the rest of the program only through
 * what it is handed. That is the store it is built with, plus the hooks for opening addresses,
 * asking for a folder name and reading the current page, and the settings that give its style. The
 * constructor lays out the controls, makes the view follow the store and then opens the store's
 * tables. Button and tile clicks run through guarded. Adding a folder or the current page goes to
 * the store, whose signals the view turns into tiles. Help is asked for by a signal and not opened
 * here.
 */
#include "collections/bookmarks_window.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "collections/bookmark_levels.h"
#include "collections/bookmark_store.h"
#include "collections/favorite_deletion.h"
#include "platform/tiles/tile_list.h"
#include "settings/settings_store.h"
#include "settings/worn_style.h"
#include "tables/opener.h"

BookmarksWindow::BookmarksWindow(quillon::BookmarkStore& shownStore, QWidget* parent,
                                 Bookmarks bookmarks)
    : QDialog(parent, Qt::Window),
      store_(shownStore),
      tiles_(new quillon::TileList(this)),
      view_(tiles_, quillon::BookmarkView::UpTileCaption::Dot) {
    buildControls();
    view_.follow(store_);
    store_.openFolders();
    // With OpenLater the bookmarks table stays closed for now.
    if (bookmarks == Bookmarks::OpenNow) store_.openBookmarks();
}

void BookmarksWindow::setAddressOpener(quillon::BookmarkView::AddressOpener opener) {
    // The view keeps the opener; this window holds no copy.
    view_.setAddressOpener(std::move(opener));
}

void BookmarksWindow::buildControls() {
    setObjectName("BookMarks1");
    setWindowTitle(
        "Internal BookMarks - BookMarks are easily Transferable to Other PCs and Devices "
        "running Quillon");
    resize(728, 480);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* toolBar = new QToolBar("ToolBar1", this);
    toolBar->setObjectName("ToolBar1");
    // autoDefault is turned off so that Enter in the dialog does not press a toolbar button.
    auto addButton = [toolBar](const QString& name, const QString& caption) {
        auto* button = new QPushButton(caption, toolBar);
        button->setObjectName(name);
        button->setAutoDefault(false);
        toolBar->addWidget(button);
        return button;
    };
    addFolderButton_ = addButton("AddFolderBtn", "Add Folder");
    addPageButton_ = addButton("AddURLBtn", "Add URL");
    deleteButton_ = addButton("DeleteBtn", "Delete");
    helpButton_ = addButton("HelpBtn", "Help");
    layout->addWidget(toolBar);

    tiles_->setObjectName("TileList1");
    tiles_->setAccessibleName("Bookmark tiles");
    tiles_->setRows(4);
    tiles_->setColumns(5);
    layout->addWidget(tiles_, 1);

    auto* statusBar = new QStatusBar(this);
    statusBar->setObjectName("StatusBar1");
    statusBar->setSizeGripEnabled(false);
    statusLabel_ = new QLabel(statusBar);
    statusLabel_->setObjectName("Label1");
    statusBar->addWidget(statusLabel_, 1);
    // Bookmarks that fail to open from this view are reported in this window's label.
    view_.setStatusLabel(statusLabel_);
    layout->addWidget(statusBar);

    // Turns a handler member into a slot that calls it on this window inside guarded.
    const auto guardedCall = [this](void (BookmarksWindow::*handler)()) {
        return [this, handler] { quillon::guarded([this, handler] { (this->*handler)(); }); };
    };
    connect(addFolderButton_, &QPushButton::clicked, this,
            guardedCall(&BookmarksWindow::addFolder));
    connect(addPageButton_, &QPushButton::clicked, this,
            guardedCall(&BookmarksWindow::addCurrentPage));
    connect(deleteButton_, &QPushButton::clicked, this,
            guardedCall(&BookmarksWindow::deleteSelected));
    connect(helpButton_, &QPushButton::clicked, this,
            [this] { emit helpRequested("creating_and_using_book_marks.htm"); });
    connect(tiles_, &quillon::TileList::tileClicked, this,
            guardedCall(&BookmarksWindow::tileClicked));
}

void BookmarksWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore after minimizing; only
    // shows the program asks for reapply the style.
    if (!event->spontaneous()) wearMainStyle();
}

void BookmarksWindow::setSettingsStore(quillon::SettingsStore& settings) {
    settings_ = &settings;
    // From here on, style changes in the settings reach this window too.
    quillon::followStyle(settings, this, [this] { wearMainStyle(); });
}

void BookmarksWindow::wearMainStyle() {
    // Until settings are set, the window keeps the style sheet it has.
    if (settings_) setStyleSheet(settings_->styleSheet());
}

void BookmarksWindow::tileClicked() {
    // Clicks on an empty list or with no tile selected do nothing.
    if (tiles_->count() > 0 && tiles_->selectedIndex() != -1) view_.openSelected();
}

void BookmarksWindow::addFolder() {
    // Without a way to ask for a name, the button does nothing.
    if (!askFolderName_) return;
    const QString parent = view_.folders().shownFolder;
    // Folders are linked by name, so the shown folder's name becomes the new folder's parent; an
    // unanswered question adds nothing.
    if (const std::optional<QString> name = askFolderName_(parent)) store_.addFolder(parent, *name);
}

// With nothing at the top level (the main window's tiles empty) there is nothing to add to.
void BookmarksWindow::addCurrentPage() {
    // Nothing is added and no status message is shown.
    if (store_.topLevelEmpty()) return;
    // Without a page hook the page is empty, so the status message below is shown.
    const quillon::CurrentPage page = currentPage_ ? currentPage_() : quillon::CurrentPage{};
    if (page.address.trimmed().isEmpty()) {
        statusLabel_->setText(quillon::kNoPageToAdd);
        return;
    }
    const quillon::FolderStack& folders = view_.folders();
    // The bookmark is stored under the shown level's parent and folder, the pair the view reads
    // bookmark tiles by.
    store_.addBookmark(folders.parentName(), folders.shownFolder, page.name, page.address);
}

void BookmarksWindow::deleteSelected() {
    const int selected = tiles_->selectedIndex();
    // A selection outside the list's tiles deletes nothing.
    if (selected < 0 || selected >= tiles_->count()) return;
    // The tile is turned into a favorite against the view's place in the tree, and this window is
    // passed as the window that asks.
    quillon::askToDeleteFavorite(
        store_, quillon::favoriteOf(tiles_->tile(selected), view_.folders()), this);
}
