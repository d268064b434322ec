/*
 * Drives one tile list from a bookmark store and the folder stack's place in the tree.
 * showFolders() clears the list and puts in the up tile and this level's folders. showBookmarks()
 * only appends, so it must run after showFolders(), as showLevel() does. follow() ties the store's
 * signals to the list: a general change redraws the level, an add to the shown level appends one
 * tile, and removals and renames only move the folder stack. openSelected() turns a click into an
 * address to open or a step in the tree, then redraws from the first page.
 */
#include "collections/bookmark_view.h"

#include "collections/bookmark_levels.h"
#include "collections/bookmark_store.h"
#include "platform/tiles/tile_list.h"
#include "tables/opener.h"

namespace quillon {

BookmarkView::BookmarkView(TileList* tiles, UpTileCaption captionOfUp)
    : list_(tiles), upCaption_(captionOfUp) {}

void BookmarkView::follow(BookmarkStore& shown) {
    store_ = &shown;
    // A full redraw of the level, run through guarded like the windows' click handlers.
    const auto showAgain = [this] { guarded([this] { showLevel(); }); };
    // With list_ as the context object, Qt drops these connections when the tile list is
    // destroyed.
    QObject::connect(&shown, &BookmarkStore::changed, list_, showAgain);
    QObject::connect(
        &shown, &BookmarkStore::foldersRemoved, list_,
        [this](const QSet<QPair<QString, QString>>& removed) { folders_.leaveRemoved(removed); });
    QObject::connect(&shown, &BookmarkStore::folderRenamed, list_,
                     [this](const QString& parent, const QString& oldName, const QString& newName,
                            bool carriesSubFolders) {
                         folders_.followRename(parent, oldName, newName, carriesSubFolders);
                     });
    QObject::connect(&shown, &BookmarkStore::folderAdded, list_,
                     [this](const QString& parent, const QString& name) {
                         // Only a folder added directly under the shown folder shows here, and its
                         // tile lands at the end, after any bookmark tiles, until the next full
                         // redraw.
                         if (parent == folders_.shownFolder) addTile(folderTile(name));
                     });
    QObject::connect(&shown, &BookmarkStore::bookmarkAdded, list_,
                     [this](const QString& parent, const QString& folder, const QString& urlName,
                            const QString& url) {
                         // A bookmark belongs to a level by its (parent, folder) pair, so both
                         // parts must match the shown level.
                         if (parent == folders_.parentName() && folder == folders_.shownFolder)
                             addTile(bookmarkTile(urlName, url));
                     });
}

void BookmarkView::showFolders() {
    list_->beginUpdate();
    list_->clear();
    // The top level has the empty name and gets no up tile; for example, with UpTileCaption::None
    // the up tile's caption is empty, and with Dot it is ".".
    if (!folders_.shownFolder.isEmpty()) {
        const QString caption = upCaption_ == UpTileCaption::Dot ? "." : QString();
        list_->addTile(Tile{caption, ".", ".", QString()});
    }
    // Without a store the list holds at most the up tile.
    if (store_) {
        for (const Tile& tile : store_->folderTilesIn(folders_.shownFolder)) list_->addTile(tile);
    }
    list_->endUpdate();
}

void BookmarkView::showBookmarks() {
    // Nothing is appended, and no update is begun, until a store is followed.
    if (!store_) return;
    list_->beginUpdate();
    const QVector<Tile> tiles =
        store_->bookmarkTilesIn(folders_.parentName(), folders_.shownFolder);
    for (const Tile& tile : tiles) list_->addTile(tile);
    list_->endUpdate();
}

void BookmarkView::showLevel() {
    showFolders();
    showBookmarks();
}

void BookmarkView::openSelected() {
    const int selected = list_->selectedIndex();
    // A negative index means no tile is selected.
    if (selected < 0) return;
    const Tile tile = list_->tile(selected);
    switch (tileKind(tile)) {
        case TileKind::Bookmark:
            // The tile's caption goes out as the address; the level stays as it is, so nothing is
            // redrawn.
            if (openAddress_) openAddress_(tile.caption, statusLabel_);
            return;
        case TileKind::Up:
            folders_.leave();
            break;
        case TileKind::Folder:
            // When the stack refuses the step, the list keeps its page and tiles.
            if (!folders_.enter(tile.notes)) return;
            break;
    }
    // Each new level starts on its first page.
    list_->setPageIndex(0);
    showLevel();
}

void BookmarkView::addTile(const Tile& tile) { list_->addTile(tile); }

}  // namespace quillon
