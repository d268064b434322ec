/*
 * Asks the user through the dialog service before a tile's favorite is removed from the bookmark
 * store. Any favorite gets one warning, and a folder with contents gets a second one giving how
 * many bookmarks and sub-folders go with it.
 */
#include "collections/favorite_deletion.h"

#include "collections/bookmark_levels.h"
#include "collections/bookmark_store.h"
#include "platform/dialogs/dialog_service.h"

namespace quillon {

namespace {

QString countOf(qsizetype count, const QString& thing) {
    return QString::number(count) + " " + thing + (count == 1 ? "" : "s");
}

bool askedYes(QWidget* asker, const QString& question) {
    return DialogService::instance().askWarning(asker, question) == DialogService::Answer::Yes;
}

}  // namespace

// Any No stops before the store is touched; after the needed Yes answers the result is what
// store.deleteFavorite reports.
bool askToDeleteFavorite(BookmarkStore& store, const Favorite& favorite, QWidget* asker) {
    if (favorite.kind == TileKind::Up) return false;
    if (!askedYes(asker, "Do you want to Delete - " + favorite.name + " from the Favorites ?"))
        return false;
    if (favorite.kind == TileKind::Folder) {
        const FolderTree tree = store.folderTreeOf(favorite.parent, favorite.folder);
        if (!tree.subFolders.isEmpty() || !tree.bookmarks.isEmpty()) {
            const QString question = "The folder \"" + favorite.name + "\" holds " +
                                     countOf(tree.bookmarks.size(), "bookmark") + " and " +
                                     countOf(tree.subFolders.size(), "folder") +
                                     ". Delete them all ?";
            if (!askedYes(asker, question)) return false;
        }
    }
    return store.deleteFavorite(favorite);
}

}  // namespace quillon
