#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

#include "tables/table.h"
#include "tests/support/qt_printers.h"

namespace quillon::testing {

// A schema with one field of every type.
inline TableSchema sampleSchema() {
    return {"Sample",
            {{"ID", FieldType::AutoInc},
             {"Name", FieldType::String, 20},
             {"Count", FieldType::Integer},
             {"Small", FieldType::Smallint},
             {"Flag", FieldType::Boolean},
             {"Moment", FieldType::DateTime},
             {"Data", FieldType::Blob}}};
}

enum SampleField { ID, Name, Count, Small, Flag, Moment, Data };

class TableTest : public ::testing::Test {
protected:
    QString path(const QString& name = QStringLiteral("Sample.cds")) const {
        return dir.filePath(name);
    }

    // Appends and posts one row per name.
    static void addRows(Table& table, const QStringList& names) {
        for (const QString& name : names) {
            table.append();
            table.setField(Name, name);
            table.post();
        }
    }

    // The names of the visible rows in presentation order (the cursor ends past the end).
    static QStringList names(Table& table) {
        QStringList result;
        for (table.first(); !table.eof(); table.next()) result << table.field(Name).toString();
        return result;
    }

    // A table holding `rows` created fresh and written to path().
    void writeSample(const QStringList& rows) {
        Table table(sampleSchema());
        table.setFileName(path());
        table.createDataSet();
        addRows(table, rows);
        table.close();
    }

    QTemporaryDir dir;
};

QByteArray fileBytes(const QString& path);

// Runs a query with the sqlite3 library (which rolls back a journal left by a killed save) and
// returns each row as its columns joined by "|" (NULL as "<null>").
QStringList query(const QString& path, const QString& sql);

}  // namespace quillon::testing
