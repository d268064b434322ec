#include "collections/bookmark_tree.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace quillon {

namespace {

using FolderKey = QPair<QString, QString>;

FolderKey keyOf(const FolderRow& row) { return {row.parent, row.name}; }
QStringList keyOf(const BookmarkRow& row) { return {row.parent, row.folder, row.url}; }

// Whether some row would end up with the key of a row that had another key before: rows that
// shared a key already keep sharing it, but no new pair is made.
template <typename Row>
bool makesDuplicateKey(const QVector<Row>& rows, const QVector<Row>& changed) {
    QHash<qint64, Row> changedById;
    for (const Row& row : changed) changedById.insert(row.id, row);
    using Key = decltype(keyOf(rows.front()));
    QHash<Key, QSet<Key>> formerKeys;
    for (const Row& row : rows) {
        const Row& final = changedById.contains(row.id) ? changedById[row.id] : row;
        formerKeys[keyOf(final)].insert(keyOf(row));
    }
    for (const Row& row : changed) {
        if (formerKeys.value(keyOf(row)).size() > 1) return true;
    }
    return false;
}

template <typename Row>
QVector<Row> valuesOf(const QHash<qint64, Row>& rows) {
    QVector<Row> list;
    for (const Row& row : rows) list << row;
    return list;
}

}  // namespace

FolderTree folderTree(const QVector<FolderRow>& folders, const QVector<BookmarkRow>& bookmarks,
                      const QString& parent, const QString& name) {
    FolderTree tree;
    QHash<QString, QVector<qint64>> holdersOf;
    QSet<qint64> gone;
    for (const FolderRow& row : folders) {
        holdersOf[row.name] << row.id;
        if (keyOf(row) != FolderKey(parent, name)) continue;
        tree.ownRows << row.id;
        gone.insert(row.id);
    }
    // A name's sub-folders go once every folder of that name goes; the top level never goes.
    const auto everyHolderGone = [&](const QString& folderName) {
        const QVector<qint64> holders = holdersOf.value(folderName);
        return !folderName.isEmpty() && !holders.isEmpty() &&
               std::all_of(holders.begin(), holders.end(),
                           [&](qint64 id) { return gone.contains(id); });
    };
    for (bool grew = true; grew;) {
        grew = false;
        for (const FolderRow& row : folders) {
            if (gone.contains(row.id) || !everyHolderGone(row.parent)) continue;
            gone.insert(row.id);
            tree.subFolders << row.id;
            grew = true;
        }
    }
    QSet<FolderKey> goneFolders;
    for (const FolderRow& row : folders) {
        if (gone.contains(row.id) && !row.name.isEmpty()) goneFolders.insert(keyOf(row));
    }
    for (const BookmarkRow& row : bookmarks) {
        if (goneFolders.contains({row.parent, row.folder})) tree.bookmarks << row.id;
    }
    return tree;
}

std::optional<FolderRename> planFolderRename(const QVector<FolderRow>& folders,
                                             const QVector<BookmarkRow>& bookmarks,
                                             const QString& parent, const QString& oldName,
                                             const QString& newName) {
    FolderRename rename;
    if (newName == oldName) return rename;
    QHash<qint64, FolderRow> renamedFolders;
    bool otherHolder = false;
    for (const FolderRow& row : folders) {
        if (keyOf(row) == FolderKey(parent, oldName))
            renamedFolders.insert(row.id, FolderRow{row.id, parent, newName});
        else if (row.name == oldName)
            otherHolder = true;
    }
    if (renamedFolders.isEmpty()) return rename;
    // The empty name is the top level, which no folder carries.
    const bool named = !oldName.isEmpty();
    rename.carriesSubFolders = named && !otherHolder;

    bool newNameHoldsRows = false;
    bool carried = false;
    for (const FolderRow& row : folders) {
        if (rename.carriesSubFolders && row.parent == oldName) {
            if (!renamedFolders.contains(row.id)) renamedFolders.insert(row.id, row);
            renamedFolders[row.id].parent = newName;
            carried = true;
        } else if (row.parent == newName) {
            newNameHoldsRows = true;
        }
    }
    QHash<qint64, BookmarkRow> renamedBookmarks;
    for (const BookmarkRow& row : bookmarks) {
        BookmarkRow moved = row;
        if (named && row.parent == parent && row.folder == oldName) moved.folder = newName;
        if (rename.carriesSubFolders && row.parent == oldName) {
            moved.parent = newName;
            carried = true;
        } else if (row.parent == newName) {
            newNameHoldsRows = true;
        }
        if (moved.parent != row.parent || moved.folder != row.folder)
            renamedBookmarks.insert(row.id, moved);
    }
    // Sub-folders carried under a name that holds some already would show as one set.
    if (carried && newNameHoldsRows) return std::nullopt;
    rename.folders = valuesOf(renamedFolders);
    rename.bookmarks = valuesOf(renamedBookmarks);
    if (makesDuplicateKey(folders, rename.folders) ||
        makesDuplicateKey(bookmarks, rename.bookmarks))
        return std::nullopt;
    return rename;
}

}  // namespace quillon
