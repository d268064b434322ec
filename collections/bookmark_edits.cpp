/*
 * Reads the folders and bookmarks tables into row snapshots, picks bookmark ids by key, and
 * applies removals and renames by ID. Each change first locates its row by ID, so ids no longer in
 * the table are skipped. Each table is saved once after all its changes, and only if some row was
 * found. Reading walks from first() to eof(), so the cursor ends past the last row.
 */
#include "collections/bookmark_edits.h"

#include <QHash>

#include "collections/bookmark_levels.h"

namespace quillon {

namespace {

QString text(const Table& table, int field) { return table.field(field).toString(); }

// Both tables keep their ID at position 0 (favfolders::ID and favdetl::ID), so this reads either
// table's ID.
qint64 idOf(const Table& table) { return table.field(favfolders::ID).toLongLong(); }

// Runs `change` on the row of each id still in the table, then saves once when any was found.
template <typename Change>
void changeRows(Table& table, const QVector<qint64>& ids, Change change) {
    bool changed = false;
    for (const qint64 id : ids) {
        // locate() makes the row current, which is the row `change` then edits or removes.
        if (!table.locate("ID", id)) continue;
        change(id);
        changed = true;
    }
    if (changed) table.saveToFile();
}

}  // namespace

QVector<FolderRow> folderRows(Table& folders) {
    QVector<FolderRow> rows;
    // Rows come from the table under whatever filter is set, so callers keep the filter empty to
    // get every row.
    for (folders.first(); !folders.eof(); folders.next()) {
        rows << FolderRow{idOf(folders), text(folders, favfolders::ParentFldr),
                          text(folders, favfolders::Folder)};
    }
    return rows;
}

QVector<BookmarkRow> bookmarkRows(Table& bookmarks) {
    QVector<BookmarkRow> rows;
    for (bookmarks.first(); !bookmarks.eof(); bookmarks.next()) {
        rows << BookmarkRow{idOf(bookmarks), text(bookmarks, favdetl::ParentFldr),
                            text(bookmarks, favdetl::Folder), text(bookmarks, favdetl::URL)};
    }
    return rows;
}

QVector<qint64> bookmarkIds(const QVector<BookmarkRow>& rows, const QString& parent,
                            const QString& folder, const QString& url) {
    QVector<qint64> ids;
    for (const BookmarkRow& row : rows) {
        // Matching is exact, with no trimming; a key stored twice yields both ids.
        if (row.parent == parent && row.folder == folder && row.url == url) ids << row.id;
    }
    return ids;
}

void removeRows(Table& table, const QVector<qint64>& ids) {
    // remove() deletes the row that changeRows has just located.
    changeRows(table, ids, [&table](qint64) { table.remove(); });
}

void applyFolderRename(Table& folders, Table& bookmarks, const FolderRename& rename) {
    QHash<qint64, FolderRow> folderChanges;
    // Keying by id means a duplicate id in the plan keeps its last row.
    for (const FolderRow& row : rename.folders) folderChanges.insert(row.id, row);
    // The order of the hash keys does not matter, because each row is located by its own ID.
    changeRows(folders, folderChanges.keys(), [&](qint64 id) {
        folders.edit();
        folders.setField(favfolders::ParentFldr, folderChanges[id].parent);
        folders.setField(favfolders::Folder, folderChanges[id].name);
        folders.post();
    });
    // The folders table has already been saved (if changed) before the bookmarks table is touched.
    QHash<qint64, BookmarkRow> bookmarkChanges;
    for (const BookmarkRow& row : rename.bookmarks) bookmarkChanges.insert(row.id, row);
    changeRows(bookmarks, bookmarkChanges.keys(), [&](qint64 id) {
        bookmarks.edit();
        bookmarks.setField(favdetl::ParentFldr, bookmarkChanges[id].parent);
        bookmarks.setField(favdetl::Folder, bookmarkChanges[id].folder);
        bookmarks.post();
    });
}

void renameBookmarks(Table& bookmarks, const QVector<qint64>& ids, const QString& urlName) {
    // Every matched id receives the same new URLName.
    changeRows(bookmarks, ids, [&bookmarks, &urlName](qint64) {
        bookmarks.edit();
        bookmarks.setField(favdetl::URLName, urlName);
        bookmarks.post();
    });
}

}  // namespace quillon
