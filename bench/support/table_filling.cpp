/*
 * Creates the data set, then for each i from 0 appends a row, lets the callback fill it and posts
 * it, and finally closes the table.
 */
#include "bench/support/table_filling.h"

namespace quillon::bench {

void fillTable(const TableSchema& schema, const QString& path, int rows,
               const std::function<void(Table& table, int i)>& row) {
    Table table(schema);
    table.setFileName(path);
    table.createDataSet();
    for (int i = 0; i < rows; ++i) {
        table.append();
        row(table, i);
        table.post();
    }
    table.close();
}

}  // namespace quillon::bench
