#include "collections/bookmark_view.h"

#include <QComboBox>

#include "collections/bookmark_levels.h"
#include "collections/bookmarks1.h"
#include "mainwindow/quillon1.h"
#include "platform/tiles/tile_list.h"

namespace quillon {

BookmarkView::BookmarkView(TileList* tiles, UpTileCaption captionOfUp)
    : list(tiles), upCaption(captionOfUp) {}

void BookmarkView::LoadBookMarks() {
    list->beginUpdate();
    list->clear();
    if (!Folders.CURPARENT_FLDR.isEmpty()) {
        const QString caption = upCaption == UpTileCaption::Dot ? "." : QString();
        list->addTile(Tile{caption, ".", ".", QString()});
    }
    if (BookMarks1) {
        for (const Tile& tile : folderTilesIn(BookMarks1->ClientDataSet7, Folders.CURPARENT_FLDR)) {
            list->addTile(tile);
        }
    }
    list->endUpdate();
}

void BookmarkView::LoadBookMarkURLs() {
    if (!BookMarks1) return;
    list->beginUpdate();
    const QVector<Tile> tiles =
        bookmarkTilesIn(BookMarks1->ClientDataSet8, Folders.parentName(), Folders.CURPARENT_FLDR);
    for (const Tile& tile : tiles) list->addTile(tile);
    list->endUpdate();
}

void BookmarkView::LoadLevel() {
    LoadBookMarks();
    LoadBookMarkURLs();
}

void BookmarkView::BookMarkSelected() {
    const int selected = list->selectedIndex();
    if (selected < 0) return;
    const Tile tile = list->tile(selected);
    switch (tileKind(tile)) {
        case TileKind::Bookmark:
            Quillon1->openStoredAddress(tile.caption, std::nullopt, statusLabel);
            return;
        case TileKind::Up:
            Folders.leave();
            break;
        case TileKind::Folder:
            if (!Folders.enter(tile.notes)) return;
            break;
    }
    list->setPageIndex(0);
    LoadLevel();
}

void BookmarkView::addTile(const Tile& tile) { list->addTile(tile); }

}  // namespace quillon
