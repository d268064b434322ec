#pragma once

#include <QList>
#include <QString>

#include "tables/table.h"

// The two transfer files exchanged with the paired device: the bookmarks of chosen folders
// (TranBookMrks.cds) and the entries of chosen lists (TranLists.cds).
namespace quillon::transfer {

inline const QString kBookmarksFile = QStringLiteral("TranBookMrks.cds");
inline const QString kListsFile = QStringLiteral("TranLists.cds");

struct BookmarkRow {
    QString parent;
    QString folder;
    QString name;
    QString url;
};

struct ListRow {
    QString list;
    QString description;
    QString url;
};

// A bookmark folder by its exact pair of names, as the folder rows hold them.
struct FolderKey {
    QString parent;
    QString folder;
};

// The bookmarks stored directly in each folder, folders in the given order, each folder's
// bookmarks in the table's order. The table's filter is empty again afterwards.
QList<BookmarkRow> bookmarksOfFolders(Table& bookmarks, const QList<FolderKey>& folders);
// The entries of each named list (names trimmed), lists in the given order; each row carries
// its list's description, one blank for a list the definitions lack or whose description is
// null. The entries' filter is empty again afterwards.
QList<ListRow> entriesOfLists(Table& lists, Table& entries, const QStringList& names);

// Writes a transfer file whole (built beside it and renamed into place). Throws TableError.
void writeBookmarks(const QString& path, const QList<BookmarkRow>& rows);
void writeLists(const QString& path, const QList<ListRow>& rows);

// Reads a transfer file in its row order; a missing file holds no rows. Throws TableError.
QList<BookmarkRow> readBookmarks(const QString& path);
QList<ListRow> readLists(const QString& path);

}  // namespace quillon::transfer
