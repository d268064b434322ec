// Deleting and renaming what the tiles stand for: the rows change in the store, and every
// view of it shows the change at once.
#include "collections/bookmark_store.h"
#include "collections/bookmarks_window.h"
#include "platform/dialogs/dialog_service.h"
#include "platform/tiles/tile_list.h"

using quillon::DialogService;
using quillon::Favorite;
using quillon::TileKind;

namespace {

// Adds an s unless the count is exactly one: countOf(0, "folder") gives "0 folders", countOf(1,
// "bookmark") gives "1 bookmark".
QString countOf(qsizetype count, const QString& thing) {
    return QString::number(count) + " " + thing + (count == 1 ? "" : "s");
}

// Only an explicit Yes counts; any other answer from the warning box reads as no.
bool askedYes(QWidget* asker, const QString& question) {
    return DialogService::instance().askWarning(asker, question) == DialogService::Answer::Yes;
}

}  // namespace

// Acts only when the selected index lies within the list; with no selection (-1) nothing happens.
void BookmarksWindow::DeleteBtnClick() {
    const int selected = TileList1->selectedIndex();
    if (selected < 0 || selected >= TileList1->count()) return;
    DeleteFavorite(quillon::favoriteOf(TileList1->tile(selected), BookMarkView.Folders), this);
}

// The up tile is refused before any question; after a Yes a folder goes on to a check of its
// contents, and a bookmark is removed by its parent, folder and address.
bool BookmarksWindow::DeleteFavorite(const Favorite& favorite, QWidget* asker) {
    if (favorite.kind == TileKind::Up) return false;
    if (!askedYes(asker, "Do you want to Delete - " + favorite.name + " from the Favorites ?"))
        return false;
    if (favorite.kind == TileKind::Folder) return deleteFolder(favorite, asker);
    return store.removeBookmark(favorite.parent, favorite.folder, favorite.url);
}

// An empty folder goes after the first question alone; one holding anything needs a second Yes
// naming how much, such as "holds 3 bookmarks and 1 folder".
bool BookmarksWindow::deleteFolder(const Favorite& folder, QWidget* asker) {
    const quillon::FolderTree tree = store.folderTreeOf(folder.parent, folder.folder);
    if (!tree.subFolders.isEmpty() || !tree.bookmarks.isEmpty()) {
        const QString question = "The folder \"" + folder.name + "\" holds " +
                                 countOf(tree.bookmarks.size(), "bookmark") + " and " +
                                 countOf(tree.subFolders.size(), "folder") + ". Delete them all ?";
        if (!askedYes(asker, question)) return false;
    }
    return store.removeFolderTree(folder.parent, folder.folder);
}

// Returns the outcome with a status text for the caller to show; a blank or whitespace-only name
// is refused, and a folder rename stops when the store refuses it.
BookmarksWindow::RenameResult BookmarksWindow::RenameFavorite(const Favorite& favorite,
                                                              const QString& newName) {
    if (favorite.kind == TileKind::Up)
        return {false, "Favorite Not Renamed - Select a BookMark or a Folder"};
    if (newName.trimmed().isEmpty()) return {false, "Favorite Not Renamed - Enter a Name"};
    if (favorite.kind == TileKind::Folder) {
        if (!store.renameFolder(favorite.parent, favorite.folder, newName))
            return {false, "Folder Not Renamed - " + newName + " Already Exists"};
    } else {
        store.renameBookmark(favorite.parent, favorite.folder, favorite.url, newName);
    }
    return {true, "Favorite Renamed to " + newName};
}
