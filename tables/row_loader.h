#pragma once

#include <limits>

#include "tables/sqlite_handle.h"
#include "tables/table.h"
#include "tables/table_file.h"

namespace quillon::tablefile {

struct LoadedRows {
    Rows rows;
    // The highest value of an AutoInc field, a Null counting as 0; the lowest qint64 when no
    // row has such a field.
    qint64 highestAutoInc = std::numeric_limits<qint64>::min();
};

// Steps `stmt`, whose columns are the rowid and then the schema's fields in order, to its end.
// The calling thread alone talks to SQLite; for large tables worker threads turn the cells
// into values meanwhile. Throws SqliteFailure as stepping does.
LoadedRows loadRows(sqlite::Statement& stmt, const TableSchema& schema);

}  // namespace quillon::tablefile
