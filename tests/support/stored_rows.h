#pragma once

#include <QFile>
#include <QList>
#include <QStringList>

#include "tables/table.h"

// Table files written before the program starts and read back as the file holds them.
namespace quillon::testing {

// Each row gives the fields after the ID, in field order, as text.
inline void writeRows(const TableSchema& schema, const QString& path,
                      const QList<QStringList>& rows) {
    Table table(schema);
    table.setFileName(path);
    table.createDataSet();
    for (const QStringList& row : rows) {
        table.append();
        for (int i = 0; i < row.size(); ++i) table.setField(i + 1, row.at(i));
        table.post();
    }
    table.saveToFile();
    table.close();
}

// Fields `first` to `last` of every row in stored order; nothing when the file is missing.
inline QList<QStringList> readFields(const TableSchema& schema, const QString& path, int first,
                                     int last) {
    QList<QStringList> rows;
    if (!QFile::exists(path)) return rows;
    Table table(schema);
    table.setFileName(path);
    table.open();
    for (table.first(); !table.eof(); table.next()) {
        QStringList row;
        for (int i = first; i <= last; ++i) row << table.field(i).toString();
        rows << row;
    }
    table.close();
    return rows;
}

// Fields 1 to `fields` (those after the ID) of every row in stored order.
inline QList<QStringList> readRows(const TableSchema& schema, const QString& path, int fields) {
    return readFields(schema, path, 1, fields);
}

}  // namespace quillon::testing
