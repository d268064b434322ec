#pragma once

#include <QDateTime>
#include <QList>

#include "collections/transfer_files.h"
#include "tables/table.h"

// Merging received transfer rows into the live bookmark and list tables: rows with the same
// key are updated, the others added, nothing removed. A key is looked up with its values
// trimmed and, failing that, as received, so merging the same rows twice adds nothing. The
// live rows are indexed by hash once, so a merge costs one pass over each table.
namespace quillon::transfer {

struct MergeResult {
    bool foldersChanged = false;
    bool bookmarksChanged = false;
};

// Bookmarks into FavDetl.cds rows (their DateCreated := `stamp`) and each new folder pair into
// FavFolders.cds (DateCreated := `now`). Both tables must be unfiltered; their key order is
// kept. Writes each changed table to its file.
MergeResult mergeBookmarks(Table& folders, Table& bookmarks, const QList<BookmarkRow>& received,
                           const QString& stamp, const QDateTime& now);

struct ListMergeResult {
    bool listsChanged = false;
    bool entriesChanged = false;
};

// Entries into ListDtl.cds and each new list into ListDefs.cds (with the received
// description, the table's new-row defaults and an empty icon path); a list that exists keeps
// its description and icon. Writes each changed table to its file.
ListMergeResult mergeLists(Table& lists, Table& entries, const QList<ListRow>& received,
                           const QDateTime& now);

}  // namespace quillon::transfer
