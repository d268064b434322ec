// Deleting and renaming what the tiles stand for: the rows change in the tables, and every
// view of the store shows the change at once.
#include <QComboBox>

#include "collections/bookmark_edits.h"
#include "collections/bookmarks1.h"
#include "mainwindow/quillon1.h"
#include "options/setoptn1.h"
#include "platform/dialogs/dialog_service.h"
#include "platform/tiles/tile_list.h"

using quillon::DialogService;
using quillon::Favorite;
using quillon::TileKind;

namespace {

// Builds a counted noun: countOf(1, "folder") gives "1 folder", countOf(3, "bookmark") gives "3
// bookmarks", and zero takes the plural, "0 folders".
QString countOf(qsizetype count, const QString& thing) {
    return QString::number(count) + " " + thing + (count == 1 ? "" : "s");
}

// Every answer except Yes counts as a refusal.
bool askedYes(QWidget* asker, const QString& question) {
    return DialogService::instance().askWarning(asker, question) == DialogService::Answer::Yes;
}

}  // namespace

void TBookMarks1::DeleteBtnClick() {
    const int selected = TileList1->selectedIndex();
    // A selection outside the list's tiles deletes nothing.
    if (selected < 0 || selected >= TileList1->count()) return;
    DeleteFavorite(quillon::favoriteOf(TileList1->tile(selected), BookMarkView.Folders), this);
}

bool TBookMarks1::DeleteFavorite(const Favorite& favorite, QWidget* asker) {
    // The up tile stands for no rows and cannot be deleted.
    if (favorite.kind == TileKind::Up) return false;
    if (!askedYes(asker, "Do you want to Delete - " + favorite.name + " from the Favorites ?"))
        return false;
    // A folder goes through deleteFolder, which may ask a second question.
    if (favorite.kind == TileKind::Folder) return deleteFolder(favorite, asker);
    // Every bookmark row matching the tile's parent, folder and address goes, so duplicate rows
    // are removed together.
    const QVector<qint64> ids = quillon::bookmarkIds(
        quillon::bookmarkRows(ClientDataSet8), favorite.parent, favorite.folder, favorite.url);
    quillon::removeRows(ClientDataSet8, ids);
    // No folder is removed, so the views stay where they are and just reload.
    showStoreChange([](quillon::FolderStack&) {});
    // Reports success only when at least one row matched.
    return !ids.isEmpty();
}

bool TBookMarks1::deleteFolder(const Favorite& folder, QWidget* asker) {
    const QVector<quillon::FolderRow> folders = quillon::folderRows(ClientDataSet7);
    // folderTree decides what goes with the folder: its own rows, the sub-folders that no folder
    // staying in the tree also shows, and the bookmarks of all of them.
    const quillon::FolderTree tree = quillon::folderTree(
        folders, quillon::bookmarkRows(ClientDataSet8), folder.parent, folder.folder);
    // An empty folder is deleted after the first question alone.
    if (!tree.subFolders.isEmpty() || !tree.bookmarks.isEmpty()) {
        // For example, "The folder "News" holds 2 bookmarks and 1 folder. Delete them all ?".
        const QString question = "The folder \"" + folder.name + "\" holds " +
                                 countOf(tree.bookmarks.size(), "bookmark") + " and " +
                                 countOf(tree.subFolders.size(), "folder") + ". Delete them all ?";
        if (!askedYes(asker, question)) return false;
    }
    // The (parent, name) pairs are gathered before the rows go, so each view can leave any removed
    // folder it stands in.
    QSet<QPair<QString, QString>> removed;
    for (const quillon::FolderRow& row : folders) {
        if (tree.ownRows.contains(row.id) || tree.subFolders.contains(row.id))
            removed.insert({row.parent, row.name});
    }
    // Folder rows go before bookmark rows; the ids were all taken from the tables as they were
    // before either removal.
    quillon::removeRows(ClientDataSet7, tree.ownRows + tree.subFolders);
    quillon::removeRows(ClientDataSet8, tree.bookmarks);
    showStoreChange([&removed](quillon::FolderStack& level) { level.leaveRemoved(removed); });
    // True only when the folder had rows of its own.
    return !tree.ownRows.isEmpty();
}

TBookMarks1::RenameResult TBookMarks1::RenameFavorite(const Favorite& favorite,
                                                      const QString& newName) {
    if (favorite.kind == TileKind::Up)
        return {false, "Favorite Not Renamed - Select a BookMark or a Folder"};
    // A whitespace-only name is refused, but any other name is used as given, untrimmed.
    if (newName.trimmed().isEmpty()) return {false, "Favorite Not Renamed - Enter a Name"};
    if (favorite.kind == TileKind::Folder) return renameFolder(favorite, newName);
    // Renames every bookmark row matching the tile's parent, folder and address.
    quillon::renameBookmarks(ClientDataSet8,
                             quillon::bookmarkIds(quillon::bookmarkRows(ClientDataSet8),
                                                  favorite.parent, favorite.folder, favorite.url),
                             newName);
    showStoreChange([](quillon::FolderStack&) {});
    return {true, "Favorite Renamed to " + newName};
}

TBookMarks1::RenameResult TBookMarks1::renameFolder(const Favorite& folder,
                                                    const QString& newName) {
    // planFolderRename refuses a new name that would give two rows one key or put carried
    // sub-folders beside those the new name already holds; both cases are reported as the name
    // already existing.
    const std::optional<quillon::FolderRename> rename = quillon::planFolderRename(
        quillon::folderRows(ClientDataSet7), quillon::bookmarkRows(ClientDataSet8), folder.parent,
        folder.folder, newName);
    // When the plan is refused, nothing is written.
    if (!rename) return {false, "Folder Not Renamed - " + newName + " Already Exists"};
    // The tables change before any view moves, so the reload below reads the renamed rows.
    quillon::applyFolderRename(ClientDataSet7, ClientDataSet8, *rename);
    showStoreChange([&](quillon::FolderStack& level) {
        // A view standing in the renamed folder, or, when the sub-folders were carried, in one
        // below it, moves to the new name.
        level.followRename(folder.parent, folder.folder, newName, rename->carriesSubFolders);
    });
    return {true, "Favorite Renamed to " + newName};
}

void TBookMarks1::showStoreChange(const std::function<void(quillon::FolderStack&)>& follow) {
    // The main window's view comes first, then this window's; each moves first and then reloads,
    // so it never reloads a level that no longer exists.
    for (quillon::BookmarkView* view : {Quillon1->BookMarkView.get(), &BookMarkView}) {
        // The main window may hold no view.
        if (!view) continue;
        follow(view->Folders);
        view->LoadLevel();
    }
    refillFolderList();
    // The options dialog's folder choices are refilled only while that dialog is visible.
    if (SetOptn1 && SetOptn1->isVisible()) SetOptn1->refillFolderChoices();
}
