#pragma once

#include <QString>

#include "tables/table.h"

namespace quillon {

// Checks a table file that came from elsewhere (a paired device) before anything opens it as a
// table: opened read-only and defensively, intact, holding the schema's table with exactly its
// columns in order and values of their kinds, and nothing that runs code (views, triggers).
// Returns an empty text when the file passes, else why it does not.
QString checkReceivedTableFile(const TableSchema& schema, const QString& path);

}  // namespace quillon
