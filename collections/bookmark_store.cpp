#include "collections/bookmark_store.h"

#include <QFileInfo>

#include "collections/bookmark_edits.h"
#include "tables/opener.h"
#include "tables/schemas.h"

namespace quillon {

BookmarkStore::BookmarkStore(std::function<QString(const QString& fileName)> pathInFolder,
                             QObject* parent)
    : QObject(parent),
      pathOf(std::move(pathInFolder)),
      folders(schemas::favFolders()),
      bookmarks(schemas::favDetl()) {
    folders.setFiltered(true);
    bookmarks.setFiltered(true);
}

BookmarkStore::~BookmarkStore() {
    closeReporting(folders);
    closeReporting(bookmarks);
}

bool BookmarkStore::open(Table& table, const QString& fileName, const char* order) {
    const QString path = pathOf(fileName);
    if (table.active()) return QFileInfo::exists(path);
    if (!openOrCreate(table, path)) return false;
    table.setIndexFieldNames(order);
    return true;
}

void BookmarkStore::openFolders() {
    if (open(folders, "FavFolders.cds", FolderOrder)) emit changed();
}

void BookmarkStore::openBookmarks() {
    if (open(bookmarks, "FavDetl.cds", BookmarkOrder)) emit changed();
}

QVector<Tile> BookmarkStore::folderTilesIn(const QString& name) {
    return quillon::folderTilesIn(folders, name);
}

QVector<Tile> BookmarkStore::bookmarkTilesIn(const QString& parent, const QString& folder) {
    return quillon::bookmarkTilesIn(bookmarks, parent, folder);
}

QVector<FolderChoice> BookmarkStore::folderChoices(const QString& delimiter) {
    return quillon::folderChoices(folders, delimiter);
}

bool BookmarkStore::addFolder(const QString& parent, const QString& name) {
    if (!folders.active() || !addFolderRow(folders, parent, name)) return false;
    emit folderAdded(parent, name);
    return true;
}

bool BookmarkStore::addBookmark(const QString& parent, const QString& folder,
                                const QString& urlName, const QString& url) {
    if (!bookmarks.active() || !addBookmarkRow(bookmarks, parent, folder, urlName, url))
        return false;
    emit bookmarkAdded(parent, folder, urlName, url);
    return true;
}

bool BookmarkStore::removeBookmark(const QString& parent, const QString& folder,
                                   const QString& url) {
    if (!bookmarks.active()) return false;
    const QVector<qint64> ids = bookmarkIds(bookmarkRows(bookmarks), parent, folder, url);
    removeRows(bookmarks, ids);
    emit changed();
    return !ids.isEmpty();
}

FolderTree BookmarkStore::folderTreeOf(const QString& parent, const QString& folder) {
    if (!folders.active() || !bookmarks.active()) return {};
    return folderTree(folderRows(folders), bookmarkRows(bookmarks), parent, folder);
}

bool BookmarkStore::removeFolderTree(const QString& parent, const QString& folder) {
    if (!folders.active() || !bookmarks.active()) return false;
    const QVector<FolderRow> rows = folderRows(folders);
    const FolderTree tree = folderTree(rows, bookmarkRows(bookmarks), parent, folder);
    QSet<QPair<QString, QString>> removed;
    for (const FolderRow& row : rows) {
        if (tree.ownRows.contains(row.id) || tree.subFolders.contains(row.id))
            removed.insert({row.parent, row.name});
    }
    removeRows(folders, tree.ownRows + tree.subFolders);
    removeRows(bookmarks, tree.bookmarks);
    emit foldersRemoved(removed);
    emit changed();
    return !tree.ownRows.isEmpty();
}

void BookmarkStore::renameBookmark(const QString& parent, const QString& folder, const QString& url,
                                   const QString& newName) {
    if (!bookmarks.active()) return;
    renameBookmarks(bookmarks, bookmarkIds(bookmarkRows(bookmarks), parent, folder, url), newName);
    emit changed();
}

bool BookmarkStore::renameFolder(const QString& parent, const QString& folder,
                                 const QString& newName) {
    if (!folders.active() || !bookmarks.active()) return false;
    const std::optional<FolderRename> rename =
        planFolderRename(folderRows(folders), bookmarkRows(bookmarks), parent, folder, newName);
    if (!rename) return false;
    applyFolderRename(folders, bookmarks, *rename);
    emit folderRenamed(parent, folder, newName, rename->carriesSubFolders);
    emit changed();
    return true;
}

transfer::MergeResult BookmarkStore::mergeReceived(const QList<transfer::BookmarkRow>& received,
                                                   const QString& stamp, const QDateTime& now) {
    const transfer::MergeResult result =
        transfer::mergeBookmarks(folders, bookmarks, received, stamp, now);
    emit changed();
    return result;
}

QList<transfer::BookmarkRow> BookmarkStore::bookmarksOfFolders(
    const QList<transfer::FolderKey>& folderKeys) {
    return transfer::bookmarksOfFolders(bookmarks, folderKeys);
}

}  // namespace quillon
