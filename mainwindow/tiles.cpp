#include <QAction>
#include <QMenu>

#include "app/forms.h"
#include "collections/favorite_deletion.h"
#include "platform/tiles/grid_rule.h"
#include "platform/tiles/tile_list.h"
#include "tables/opener.h"

namespace {

// The tile menu opens at this screen position, wherever the tile lies.
const QPoint kTileMenuPosition(100, 100);

}  // namespace

void MainWindow::wireBookmarkTiles() {
    BookMarkView = std::make_unique<quillon::BookmarkView>(
        TileList1, quillon::BookmarkView::UpTileCaption::None);
    BookMarkView->setAddressOpener([this](const QString& address, QLabel* status) {
        openStoredAddress(address, std::nullopt, status);
    });
    TileList1->setRows(6);
    TileList1->setPopupMenu(PopupMenu1);

    using quillon::TileList;
    connect(TileList1, &TileList::tileClicked, this,
            [this] { quillon::guarded([this] { TileList1TileClick(); }); });
    connect(TileList1, &TileList::resized, this, [this] { TileList1Resize(); });
    connect(TileList1, &TileList::tileMouseUp, this,
            [this](Qt::MouseButton button) { TileList1TileMouseUp(button); });
    connect(TileList1, &TileList::keyDown, this, [this](int key) { TileList1KeyDown(key); });
    connect(PopupMenu1->findChild<QAction*>("mnuRenameFav"), &QAction::triggered, this,
            [this] { mnuRenameFavClick(); });
    connect(PopupMenu1->findChild<QAction*>("mnuDelFav"), &QAction::triggered, this,
            [this] { mnuDelFavClick(); });
}

void MainWindow::setBookmarkStore(quillon::BookmarkStore& store) {
    bookmarkStore = &store;
    BookMarkView->follow(store);
}

void MainWindow::LoadBookMarks() { BookMarkView->showFolders(); }

void MainWindow::LoadBookMarkURLs() { BookMarkView->showBookmarks(); }

void MainWindow::BookMarkSelected() { BookMarkView->openSelected(); }

void MainWindow::TileList1TileClick() {
    if (TileList1->count() > 0 && TileList1->selectedIndex() != -1) BookMarkSelected();
}

void MainWindow::TileList1Resize() {
    TileList1->setColumns(quillon::tilesAlong(TileList1->width(), TileList1->columns()));
    TileList1->setRows(quillon::tilesAlong(TileList1->height(), TileList1->rows()));
}

void MainWindow::TileList1TileMouseUp(Qt::MouseButton button) {
    if (button == Qt::RightButton) PopupMenu1->popup(kTileMenuPosition);
}

void MainWindow::TileList1KeyDown(int key) {
    const int selected = TileList1->selectedIndex();
    if (key != Qt::Key_Delete || TileList1->count() == 0 || selected == -1 || !bookmarkStore)
        return;
    quillon::guarded([this, selected] {
        quillon::askToDeleteFavorite(
            *bookmarkStore, quillon::favoriteOf(TileList1->tile(selected), BookMarkView->folders()),
            this);
    });
}

// The rename window is made just after the main window's first painting.
void MainWindow::mnuRenameFavClick() {
    if (!DelRenFav1) return;
    BookMarks1->show();
    // Already open behind this window, it comes forward to show what the dialog changes.
    BookMarks1->raise();
    DelRenFav1->exec();
}

void MainWindow::mnuDelFavClick() { mnuRenameFavClick(); }
