/*
 * Wires the main window's bookmark tile grid to a BookmarkView, which fills the tiles and opens
 * their addresses through openStoredAddress. wireBookmarkTiles creates that view, so it must run
 * before setBookmarkStore and the load calls, which use it. Clicks, resizes, right-button releases
 * and Delete arrive as TileList signals and are handled here. The Delete key and the menu entries
 * only emit requests that other windows act on.
 */
#include <QAction>
#include <QMenu>

#include "collections/bookmark_levels.h"
#include "mainwindow/main_window.h"
#include "platform/tiles/grid_rule.h"
#include "platform/tiles/tile_list.h"
#include "tables/opener.h"

namespace {

// The tile menu opens at this screen position, wherever the tile lies.
const QPoint kTileMenuPosition(100, 100);

}  // namespace

void MainWindow::wireBookmarkTiles() {
    // bookmarkView_ is created here and used by every other method in this file.
    bookmarkView_ =
        std::make_unique<quillon::BookmarkView>(tiles_, quillon::BookmarkView::UpTileCaption::None);
    bookmarkView_->setAddressOpener([this](const QString& address, QLabel* status) {
        openStoredAddress(address, std::nullopt, status);
    });
    // Only a starting value: fitTilesToSize recomputes rows and columns on each resize.
    tiles_->setRows(6);
    tiles_->setPopupMenu(tileMenu_);

    using quillon::TileList;
    connect(tiles_, &TileList::tileClicked, this,
            [this] { quillon::guarded([this] { tileClicked(); }); });
    connect(tiles_, &TileList::resized, this, [this] { fitTilesToSize(); });
    connect(tiles_, &TileList::tileMouseUp, this,
            [this](Qt::MouseButton button) { tileMouseUp(button); });
    connect(tiles_, &TileList::keyDown, this, [this](int key) { tilesKeyDown(key); });
    connect(tileMenu_->findChild<QAction*>("mnuRenameFav"), &QAction::triggered, this,
            [this] { renameFavoriteChosen(); });
    connect(tileMenu_->findChild<QAction*>("mnuDelFav"), &QAction::triggered, this,
            [this] { renameFavoriteChosen(); });
}

void MainWindow::setBookmarkStore(quillon::BookmarkStore& store) {
    bookmarkStore_ = &store;
    bookmarkView_->follow(store);
}

void MainWindow::loadBookmarkFolders() { bookmarkView_->showFolders(); }

void MainWindow::loadBookmarkTiles() { bookmarkView_->showBookmarks(); }

void MainWindow::tileClicked() {
    // An empty grid or a click that leaves nothing selected opens nothing.
    if (tiles_->count() > 0 && tiles_->selectedIndex() != -1) bookmarkView_->openSelected();
}

void MainWindow::fitTilesToSize() {
    // Each count is recomputed from the grid's current size and its current count.
    tiles_->setColumns(quillon::tilesAlong(tiles_->width(), tiles_->columns()));
    tiles_->setRows(quillon::tilesAlong(tiles_->height(), tiles_->rows()));
}

void MainWindow::tileMouseUp(Qt::MouseButton button) {
    if (button == Qt::RightButton) tileMenu_->popup(kTileMenuPosition);
}

int MainWindow::tileCount() const { return tiles_->count(); }

std::optional<quillon::Favorite> MainWindow::selectedTile() const {
    const int selected = tiles_->selectedIndex();
    // selectedIndex() is -1 when nothing is chosen; the range check turns that and any stale index
    // into nullopt.
    if (selected < 0 || selected >= tiles_->count()) return std::nullopt;
    return quillon::favoriteOf(tiles_->tile(selected), bookmarkView_->folders());
}

void MainWindow::tilesKeyDown(int key) {
    if (key != Qt::Key_Delete) return;
    // Without a selected tile nothing is emitted.
    if (const std::optional<quillon::Favorite> favorite = selectedTile())
        emit favoriteDeleteRequested(*favorite);
}

// The bookmarks window comes forward to show what the rename dialog changes.
void MainWindow::renameFavoriteChosen() { emit tileEditRequested(); }
