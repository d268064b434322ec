#pragma once

#include <QString>

#include "tables/table.h"

// Whole table files copied as SQLite databases, for backups and restores. A copy to restore
// from is checked first, as any file from elsewhere (tables/received_table.h).
namespace quillon::tablecopy {

// The largest file accepted as a copy to restore from.
constexpr qint64 maxCopyBytes = qint64(2) << 30;

// Synced: the copy is on disk before it takes the name (for live files). Unsynced: the system
// writes it when it likes; after a power cut it may be missing or fail checkReceivedTableFile,
// never pass for a table it is not (for backup copies, which must be quick).
enum class Durability { Synced, Unsynced };

// Live: a table file this program may be writing, read under SQLite's shared lock. Checked: a
// file from elsewhere that passed checkReceivedTableFile, whose bytes are copied without SQLite
// opening it, so nothing (no -wal or -shm file) appears beside it.
enum class Source { Live, Checked };

// Copies the table file `from` to `to` as one consistent database, built beside `to` under a
// temporary name and renamed over it, so `to` is either as it was or the whole copy (in the
// rollback journal mode, whatever mode `from` is in). The copy gets a generation of its own, so no
// table object mistakes it for the file it loaded, and is readable by its owner only when the
// schema says so. Throws TableError naming the file.
void copyTableFile(const TableSchema& schema, const QString& from, const QString& to, Source source,
                   Durability durability);

}  // namespace quillon::tablecopy
