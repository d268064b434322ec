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

// Every received text loses its control and format characters before it is stored. A row
// whose address is unfit (fitAddress: a scheme other than http, https or ftp, "file:", an
// absolute path, nothing) is refused, as is a list entry without a list name: refused rows are
// counted and merge nothing.

struct MergeResult {
    bool foldersChanged = false;
    bool bookmarksChanged = false;
    int refused = 0;
};

// Bookmarks into FavDetl.cds rows (their DateCreated := `stamp`) and each new folder pair into
// FavFolders.cds (DateCreated := `now`); a bookmark outside every folder (empty parent and
// folder) makes no folder row. Both tables must be unfiltered; their key order is
// kept. Writes each changed table to its file.
MergeResult mergeBookmarks(Table& folders, Table& bookmarks, const QList<BookmarkRow>& received,
                           const QString& stamp, const QDateTime& now);

struct ListMergeResult {
    bool listsChanged = false;
    bool entriesChanged = false;
    int refused = 0;
};

// Entries into ListDtl.cds and each new list into ListDefs.cds (with the received
// description, the table's new-row defaults and an empty icon path); a list that exists keeps
// its description and icon. Writes each changed table to its file.
ListMergeResult mergeLists(Table& lists, Table& entries, const QList<ListRow>& received,
                           const QDateTime& now);

// The status text after a merge of a transfer that refused rows; empty when none was refused.
QString refusedRowsText(int refused);

}  // namespace quillon::transfer
