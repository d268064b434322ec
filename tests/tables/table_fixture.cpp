/*
 * Test helpers that read a file's raw bytes and run SQL on a saved table file through the sqlite3
 * library. Each result row becomes one "|"-joined string, so tests compare rows as plain text.
 */
#include "tests/tables/table_fixture.h"

#include <sqlite3.h>

#include <QFile>

namespace quillon::testing {

// An unopenable file yields an empty array, so a missing file and an empty one compare alike.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList query(const QString& path, const QString& sql) {
    QStringList rows;
    sqlite3* db = nullptr;
    // There is no SQLITE_OPEN_CREATE, so a missing path fails here instead of creating an empty
    // database. The handle is closed even on failure because sqlite3_open_v2 may still allocate
    // one.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        ADD_FAILURE() << "cannot open " << path.toStdString();
        return rows;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db);
    } else {
        // The loop stops at SQLITE_DONE or at any step error and keeps the rows already read,
        // reporting nothing.
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList columns;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                // A NULL column has no text, so a row (3, NULL) becomes "3|<null>".
                columns << (text ? QString::fromUtf8(text) : QStringLiteral("<null>"));
            }
            rows << columns.join(u'|');
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

}  // namespace quillon::testing
