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
    QSet<qint64> own;
    for (const FolderRow& row : folders) {
        if (keyOf(row) == FolderKey(parent, name)) own.insert(row.id);
    }
    // Every folder reached through the names below this one; the empty name is the top level.
    QSet<qint64> below;
    QSet<QString> walked;
    QVector<QString> names{name};
    while (!names.isEmpty()) {
        const QString next = names.takeLast();
        if (next.isEmpty() || walked.contains(next)) continue;
        walked.insert(next);
        for (const FolderRow& row : folders) {
            if (row.parent != next || own.contains(row.id)) continue;
            below.insert(row.id);
            names << row.name;
        }
    }
    // A folder that stays keeps its name's sub-folders, and so on down.
    QSet<QString> keptNames;
    for (const FolderRow& row : folders) {
        if (!own.contains(row.id) && !below.contains(row.id)) keptNames.insert(row.name);
    }
    for (bool grew = true; grew;) {
        grew = false;
        for (const FolderRow& row : folders) {
            if (!below.contains(row.id) || !keptNames.contains(row.parent)) continue;
            below.remove(row.id);
            keptNames.insert(row.name);
            grew = true;
        }
    }
    QSet<FolderKey> gone;
    for (const FolderRow& row : folders) {
        if (own.contains(row.id)) tree.ownRows << row.id;
        if (below.contains(row.id)) tree.subFolders << row.id;
        if ((own.contains(row.id) || below.contains(row.id)) && !row.name.isEmpty())
            gone.insert(keyOf(row));
    }
    for (const BookmarkRow& row : bookmarks) {
        if (gone.contains({row.parent, row.folder})) tree.bookmarks << row.id;
    }
    return tree;
}

std::optional<FolderRename> planFolderRename(const QVector<FolderRow>& folders,
                                             const QVector<BookmarkRow>& bookmarks,
                                             const QString& parent, const QString& oldName,
                                             const QString& newName) {
    FolderRename rename;
    if (newName == oldName) return rename;
    // A folder of the same name that stays, outside this folder's own tree, keeps the
    // sub-folders.
    const FolderTree tree = folderTree(folders, bookmarks, parent, oldName);
    QHash<qint64, FolderRow> renamedFolders;
    bool otherHolder = false;
    for (const FolderRow& row : folders) {
        if (keyOf(row) == FolderKey(parent, oldName))
            renamedFolders.insert(row.id, FolderRow{row.id, parent, newName});
        else if (row.name == oldName && !tree.subFolders.contains(row.id))
            otherHolder = true;
    }
    if (renamedFolders.isEmpty()) return rename;
    // The empty name is the top level, which no folder carries.
    const bool named = !oldName.isEmpty();
    const bool carries = named && !otherHolder;

    bool newNameHoldsRows = false;
    bool carried = false;
    for (const FolderRow& row : folders) {
        if (carries && row.parent == oldName) {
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
        if (carries && row.parent == oldName) {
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
    rename.carriesSubFolders = carried;
    rename.folders = valuesOf(renamedFolders);
    rename.bookmarks = valuesOf(renamedBookmarks);
    if (makesDuplicateKey(folders, rename.folders) ||
        makesDuplicateKey(bookmarks, rename.bookmarks))
        return std::nullopt;
    return rename;
}

}  // namespace quillon
