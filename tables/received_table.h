#pragma once

#include <QString>

#include "tables/table.h"

namespace quillon {

// The largest transfer file a paired device can send.
inline constexpr qint64 kMostReceivedTableBytes = 32 * 1024 * 1024;

// Checks a table file that came from elsewhere (a paired device, a folder to restore from)
// before anything opens it as a table: no larger than `mostBytes`, opened read-only,
// immutable and defensively (so no side file appears beside it), intact by SQLite's quick
// check, holding the schema's table made exactly as a table file makes it (its columns in
// order, nothing virtual, no constraint) and values of their kinds, and nothing else but the
// metadata table: no view, trigger, index or other table. Returns an empty text when the file
// passes, else why it does not.
QString checkReceivedTableFile(const TableSchema& schema, const QString& path, qint64 mostBytes);

}  // namespace quillon
