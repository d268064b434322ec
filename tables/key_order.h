#pragma once

#include <QString>
#include <QVector>
#include <vector>

#include "tables/record.h"
#include "tables/table.h"

namespace quillon {

// Key order: by the key fields (positions in the schema) in turn, Null first and texts by code
// point, equal keys by rowid, that is in stored order.
bool keyLess(const TableSchema& schema, const QVector<int>& keyFields, const Record* a,
             const Record* b);
void sortByKeys(const TableSchema& schema, const QVector<int>& keyFields,
                std::vector<Record*>& rows);

// The key field positions named by "Name;Other", as a table's index names them. Throws
// TableError for a field the schema lacks.
QVector<int> keyFieldPositions(const TableSchema& schema, const QString& names);

// The rows of a table's contents put in key order before the table was opened (by the worker
// that read them), for the table to use when it is given these key fields.
struct KeyOrder {
    QVector<int> keyFields;
    std::vector<Record*> rows;
};

}  // namespace quillon
