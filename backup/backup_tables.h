#pragma once

#include <QString>
#include <array>

#include "tables/table.h"

namespace quillon::backup {

// One of the eight tables a backup copies, with the names each step spells it by. Names of
// one table differ only in letter case and are matched without regard to it.
struct BackupTable {
    QString liveName;        // the live file, as its opener names it
    QString backupName;      // the copy a backup writes
    QString backupAskName;   // the copy a backup's question names
    QString restoreName;     // the copy a restore looks for
    QString restoreAskName;  // the live file a restore's question names
    bool inBookmarksFolder = false;
    const TableSchema* schema = nullptr;
};

// In the order both directions handle them: lists, bookmarks, passwords, thumbnails,
// options, mail accounts.
const std::array<BackupTable, 8>& backupTables();

}  // namespace quillon::backup
