#pragma once

#include <QString>
#include <functional>

#include "tables/table.h"

namespace quillon::bench {

// Writes a new table file at `path` with `rows` rows; `row` sets the fields of row `i`.
void fillTable(const TableSchema& schema, const QString& path, int rows,
               const std::function<void(Table& table, int i)>& row);

}  // namespace quillon::bench
