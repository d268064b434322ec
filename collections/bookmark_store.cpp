/*
 * BookmarkStore owns the two tables, opens them on request, and routes every read and change
 * through the free functions of bookmark_levels and bookmark_edits. It then emits signals so the
 * views refresh. Most changes give up when a table they need is closed. Otherwise they take
 * whole-table snapshots, compute the affected ids, and apply them by ID. A specific signal, such
 * as foldersRemoved or folderRenamed, always comes before changed().
 */
#include "collections/bookmark_store.h"

#include <QFileInfo>

#include "collections/bookmark_edits.h"
#include "tables/opener.h"
#include "tables/schemas.h"

namespace quillon {

BookmarkStore::BookmarkStore(std::function<QString(const QString& fileName)> pathInFolder,
                             QObject* parent)
    : QObject(parent),
      pathOf_(std::move(pathInFolder)),
      folders_(schemas::favFolders()),
      bookmarks_(schemas::favDetl()) {
    folders_.setFiltered(true);
    bookmarks_.setFiltered(true);
}

BookmarkStore::~BookmarkStore() {
    closeReporting(folders_);
    closeReporting(bookmarks_);
}

bool BookmarkStore::open(Table& table, const QString& fileName, const char* order) {
    const QString path = pathOf_(fileName);
    // For a table already open, the result only reflects whether its file still exists, so no
    // changed() follows when the file is gone.
    if (table.active()) return QFileInfo::exists(path);
    // If opening or creating fails, the key order is not set and false is returned.
    if (!openOrCreate(table, path)) return false;
    table.setIndexFieldNames(order);
    return true;
}

void BookmarkStore::openFolders() {
    if (open(folders_, "FavFolders.cds", kFolderOrder)) emit changed();
}

void BookmarkStore::openBookmarks() {
    if (open(bookmarks_, "FavDetl.cds", kBookmarkOrder)) emit changed();
}

QVector<Tile> BookmarkStore::folderTilesIn(const QString& name) {
    return quillon::folderTilesIn(folders_, name);
}

QVector<Tile> BookmarkStore::bookmarkTilesIn(const QString& parent, const QString& folder) {
    return quillon::bookmarkTilesIn(bookmarks_, parent, folder);
}

QVector<FolderChoice> BookmarkStore::folderChoices(const QString& delimiter) {
    return quillon::folderChoices(folders_, delimiter);
}

bool BookmarkStore::addFolder(const QString& parent, const QString& name) {
    // A closed table and a duplicate key both give false with no signal.
    if (!folders_.active() || !addFolderRow(folders_, parent, name)) return false;
    emit folderAdded(parent, name);
    return true;
}

bool BookmarkStore::addBookmark(const QString& parent, const QString& folder,
                                const QString& urlName, const QString& url) {
    if (!bookmarks_.active() || !addBookmarkRow(bookmarks_, parent, folder, urlName, url))
        return false;
    emit bookmarkAdded(parent, folder, urlName, url);
    return true;
}

bool BookmarkStore::removeBookmark(const QString& parent, const QString& folder,
                                   const QString& url) {
    if (!bookmarks_.active()) return false;
    // Ids are chosen from a full snapshot by exact key, so every duplicate of the key is removed.
    const QVector<qint64> ids = bookmarkIds(bookmarkRows(bookmarks_), parent, folder, url);
    removeRows(bookmarks_, ids);
    // changed() is emitted even when no row matched.
    emit changed();
    return !ids.isEmpty();
}

FolderTree BookmarkStore::folderTreeOf(const QString& parent, const QString& folder) {
    if (!folders_.active() || !bookmarks_.active()) return {};
    return folderTree(folderRows(folders_), bookmarkRows(bookmarks_), parent, folder);
}

bool BookmarkStore::removeFolderTree(const QString& parent, const QString& folder) {
    if (!folders_.active() || !bookmarks_.active()) return false;
    const QVector<FolderRow> rows = folderRows(folders_);
    const FolderTree tree = folderTree(rows, bookmarkRows(bookmarks_), parent, folder);
    // The removed (parent, name) pairs are collected from the snapshot before the rows are
    // deleted, for foldersRemoved.
    QSet<QPair<QString, QString>> removed;
    for (const FolderRow& row : rows) {
        if (tree.ownRows.contains(row.id) || tree.subFolders.contains(row.id))
            removed.insert({row.parent, row.name});
    }
    // The folders table is written before the bookmarks table.
    removeRows(folders_, tree.ownRows + tree.subFolders);
    removeRows(bookmarks_, tree.bookmarks);
    emit foldersRemoved(removed);
    emit changed();
    // Only the folder's own row counts; removing only sub-folders or bookmarks still returns
    // false.
    return !tree.ownRows.isEmpty();
}

void BookmarkStore::renameBookmark(const QString& parent, const QString& folder, const QString& url,
                                   const QString& newName) {
    if (!bookmarks_.active()) return;
    // No result is reported, and changed() follows even when nothing matched.
    renameBookmarks(bookmarks_, bookmarkIds(bookmarkRows(bookmarks_), parent, folder, url),
                    newName);
    emit changed();
}

bool BookmarkStore::renameFolder(const QString& parent, const QString& folder,
                                 const QString& newName) {
    if (!folders_.active() || !bookmarks_.active()) return false;
    const std::optional<FolderRename> rename =
        planFolderRename(folderRows(folders_), bookmarkRows(bookmarks_), parent, folder, newName);
    // A refused plan changes nothing and emits no signal.
    if (!rename) return false;
    applyFolderRename(folders_, bookmarks_, *rename);
    emit folderRenamed(parent, folder, newName, rename->carriesSubFolders);
    emit changed();
    return true;
}

BookmarkStore::FavoriteRename BookmarkStore::renameFavorite(const Favorite& favorite,
                                                            const QString& newName) {
    // The up tile is refused before the name is checked.
    if (favorite.kind == TileKind::Up)
        return {false, "Favorite Not Renamed - Select a BookMark or a Folder"};
    // Blankness is judged on the trimmed name, but the name is stored untrimmed.
    if (newName.trimmed().isEmpty()) return {false, "Favorite Not Renamed - Enter a Name"};
    if (favorite.kind == TileKind::Folder) {
        if (!renameFolder(favorite.parent, favorite.folder, newName))
            return {false, "Folder Not Renamed - " + newName + " Already Exists"};
    } else {
        // A bookmark rename always reports success.
        renameBookmark(favorite.parent, favorite.folder, favorite.url, newName);
    }
    return {true, "Favorite Renamed to " + newName};
}

bool BookmarkStore::deleteFavorite(const Favorite& favorite) {
    switch (favorite.kind) {
        case TileKind::Folder:
            return removeFolderTree(favorite.parent, favorite.folder);
        case TileKind::Bookmark:
            return removeBookmark(favorite.parent, favorite.folder, favorite.url);
        case TileKind::Up:
            break;
    }
    return false;
}

bool BookmarkStore::topLevelEmpty() {
    // The top level is the empty parent: folders with an empty ParentFldr, and bookmarks with both
    // ParentFldr and Folder empty.
    return folderTilesIn(QString()).isEmpty() && bookmarkTilesIn(QString(), QString()).isEmpty();
}

transfer::MergeResult BookmarkStore::mergeReceived(const QList<transfer::BookmarkRow>& received,
                                                   const QString& stamp, const QDateTime& now) {
    // The merge runs without checking that the tables are open, and changed() follows it.
    const transfer::MergeResult result =
        transfer::mergeBookmarks(folders_, bookmarks_, received, stamp, now);
    emit changed();
    return result;
}

QList<transfer::BookmarkRow> BookmarkStore::bookmarksOfFolders(
    const QList<transfer::FolderKey>& folderKeys) {
    return transfer::bookmarksOfFolders(bookmarks_, folderKeys);
}

}  // namespace quillon
