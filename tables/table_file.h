#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "tables/key_order.h"
#include "tables/record.h"
#include "tables/table.h"

// Reading and writing one table file: an SQLite database holding the table named after the
// schema's stem and a small metadata table (AutoInc counter, generation token).
namespace quillon::tablefile {

using Rows = std::vector<std::unique_ptr<Record>>;

struct Contents {
    Rows rows;                         // in rowid order
    qint64 lastAutoInc = 0;            // the highest AutoInc value recorded or held by a row
    std::optional<qint64> generation;  // absent in files this program did not write
    std::optional<KeyOrder> order;     // the rows in a key order, when worked out beforehand
};

// Rows posted, edited and removed since the last save, in rowid order.
struct Changes {
    std::vector<const Record*> inserted;
    std::vector<const Record*> updated;
    std::vector<qint64> deleted;
};

// The statements that make a table file's two tables, exactly as SQLite keeps them in the
// file's schema, and the name of the metadata table.
QByteArray createTableStatement(const TableSchema& schema);
QByteArray createMetaTableStatement();
QString metaTableName();

// Throws TableError naming the file when it cannot be read as a table of this schema.
Contents read(const TableSchema& schema, const QString& path);

// Whether the file holds a row whose `fields` (text fields of the schema) are all empty: Null or
// the empty text. Asked of SQLite, without reading the rows. True when the file cannot be
// asked: reading it then reports what is wrong.
bool mayHoldRowWithEmpty(const TableSchema& schema, const QString& path, const QStringList& fields);

// Applies the changes in one transaction when the file still carries `generation`. Returns
// the file's new generation, or nothing when the file is another one (or cannot be updated):
// the caller then writes it whole.
std::optional<qint64> writeChanges(const TableSchema& schema, const QString& path,
                                   qint64 generation, const Changes& changes, qint64 lastAutoInc);

// Builds the file beside the target and renames it over the target. Returns its generation;
// throws TableError naming the file when it cannot be written.
qint64 writeWhole(const TableSchema& schema, const QString& path, const Rows& rows,
                  qint64 lastAutoInc);

}  // namespace quillon::tablefile
