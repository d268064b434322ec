#include "collections/bookmark_view.h"

#include <QComboBox>

#include "collections/bookmark_levels.h"
#include "collections/bookmark_store.h"
#include "mainwindow/main_window.h"
#include "platform/tiles/tile_list.h"
#include "tables/opener.h"

namespace quillon {

BookmarkView::BookmarkView(TileList* tiles, UpTileCaption captionOfUp)
    : list(tiles), upCaption(captionOfUp) {}

void BookmarkView::follow(BookmarkStore& shown) {
    store = &shown;
    const auto showLevel = [this] { guarded([this] { LoadLevel(); }); };
    QObject::connect(&shown, &BookmarkStore::changed, list, showLevel);
    QObject::connect(
        &shown, &BookmarkStore::foldersRemoved, list,
        [this](const QSet<QPair<QString, QString>>& removed) { Folders.leaveRemoved(removed); });
    QObject::connect(&shown, &BookmarkStore::folderRenamed, list,
                     [this](const QString& parent, const QString& oldName, const QString& newName,
                            bool carriesSubFolders) {
                         Folders.followRename(parent, oldName, newName, carriesSubFolders);
                     });
    QObject::connect(&shown, &BookmarkStore::folderAdded, list,
                     [this](const QString& parent, const QString& name) {
                         if (parent == Folders.CURPARENT_FLDR) addTile(folderTile(name));
                     });
    QObject::connect(&shown, &BookmarkStore::bookmarkAdded, list,
                     [this](const QString& parent, const QString& folder, const QString& urlName,
                            const QString& url) {
                         if (parent == Folders.parentName() && folder == Folders.CURPARENT_FLDR)
                             addTile(bookmarkTile(urlName, url));
                     });
}

void BookmarkView::LoadBookMarks() {
    list->beginUpdate();
    list->clear();
    if (!Folders.CURPARENT_FLDR.isEmpty()) {
        const QString caption = upCaption == UpTileCaption::Dot ? "." : QString();
        list->addTile(Tile{caption, ".", ".", QString()});
    }
    if (store) {
        for (const Tile& tile : store->folderTilesIn(Folders.CURPARENT_FLDR)) list->addTile(tile);
    }
    list->endUpdate();
}

void BookmarkView::LoadBookMarkURLs() {
    if (!store) return;
    list->beginUpdate();
    const QVector<Tile> tiles =
        store->bookmarkTilesIn(Folders.parentName(), Folders.CURPARENT_FLDR);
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
