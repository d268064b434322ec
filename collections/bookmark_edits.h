#pragma once

#include <QString>
#include <QVector>

#include "collections/bookmark_tree.h"
#include "tables/table.h"

namespace quillon {

// The rows of the folders and bookmarks tables, read over the whole table (no filter set).
QVector<FolderRow> folderRows(Table& folders);
QVector<BookmarkRow> bookmarkRows(Table& bookmarks);

// The bookmark rows (parent, folder, url): one, unless the table holds the key twice.
QVector<qint64> bookmarkIds(const QVector<BookmarkRow>& rows, const QString& parent,
                            const QString& folder, const QString& url);

// Each of these saves the table it changed, in one write; a table left as it was is not
// written.
void removeRows(Table& table, const QVector<qint64>& ids);
void applyFolderRename(Table& folders, Table& bookmarks, const FolderRename& rename);
void renameBookmarks(Table& bookmarks, const QVector<qint64>& ids, const QString& urlName);

}  // namespace quillon
