/*
 * Decides whether a table file from elsewhere may be opened, returning a reason text or an empty
 * one. checkReceivedTableFile checks the size and opens the file read-only and immutable with
 * hardened connection settings. It then runs SQLite's quick check, followed by the column, object
 * and value checks in that order on the one connection, stopping at the first problem. The helpers
 * own SQLite handles through unique_ptr deleters, so each early return closes the connection and
 * finalizes its statements. Each check compares the file against what tablefile's own statements
 * and the schema's field types would produce.
 */
#include "tables/received_table.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <QUrl>
#include <memory>

#include "tables/table_file.h"

namespace quillon {

namespace {

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Returns a null Statement when preparing fails, which each caller turns into its own problem
// text.
Statement prepare(sqlite3* db, const QByteArray& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK)
        return nullptr;
    return Statement(statement);
}

QString columnText(sqlite3_stmt* statement, int column) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
}

// Makes an SQL identifier: inner double quotes are doubled, so a name a"b becomes "a""b" and
// cannot end the quoting early.
QByteArray quoted(const QString& name) { return '"' + name.toUtf8().replace('"', "\"\"") + '"'; }

// The column type a table file declares for each field type: String and DateTime are TEXT, Blob is
// BLOB, and AutoInc, Integer, Smallint, Boolean and any other type are INTEGER.
QString declaredType(FieldType type) {
    switch (type) {
        case FieldType::String:
        case FieldType::DateTime:
            return QStringLiteral("TEXT");
        case FieldType::Blob:
            return QStringLiteral("BLOB");
        default:
            return QStringLiteral("INTEGER");
    }
}

// The name typeof() gives for a value of the declared type, derived from declaredType so the two
// cannot disagree; DateTime, for example, gives TEXT and so "text".
QString storedKind(FieldType type) {
    const QString declared = declaredType(type);
    return declared == QLatin1String("TEXT")   ? QStringLiteral("text")
           : declared == QLatin1String("BLOB") ? QStringLiteral("blob")
                                               : QStringLiteral("integer");
}

// Only the schema's table and the metadata table, each as this program makes it: no view,
// trigger, index or further table, nothing virtual and no constraint of its own.
QString checkObjects(sqlite3* db, const TableSchema& schema) {
    Statement objects = prepare(db, "SELECT type, name, tbl_name, sql FROM sqlite_master");
    if (!objects) return QStringLiteral("not a table file");
    const QString meta = tablefile::metaTableName();
    bool hasTable = false;
    while (sqlite3_step(objects.get()) == SQLITE_ROW) {
        const QString type = columnText(objects.get(), 0);
        const QString name = columnText(objects.get(), 1);
        const QString table = columnText(objects.get(), 2);
        const QByteArray sql = columnText(objects.get(), 3).toUtf8();
        const bool isTable = type == QLatin1String("table");
        // The schema's table passes only if its stored CREATE text equals the one a table file
        // would write, byte for byte; any other table of that name is refused at once.
        if (isTable && name == schema.stem && sql == tablefile::createTableStatement(schema))
            hasTable = true;
        else if (isTable && name == schema.stem)
            return QStringLiteral("table \"%1\" is not made as a table file makes it").arg(name);
        else if (isTable && name == meta && sql == tablefile::createMetaTableStatement())
            continue;
        else if (type == QLatin1String("index") &&
                 name == QStringLiteral("sqlite_autoindex_%1_1").arg(meta) && table == meta)
            continue;
        else
            return QStringLiteral("unexpected %1 \"%2\"").arg(type, name);
    }
    // Reaching the end without meeting the schema's table means the file lacks it, even when every
    // other object was allowed.
    return hasTable ? QString() : QStringLiteral("no table \"%1\"").arg(schema.stem);
}

QString checkColumns(sqlite3* db, const TableSchema& schema) {
    // table_info gives one row per column in declared order; column 1 is the name and column 2 the
    // declared type.
    Statement columns = prepare(db, "PRAGMA table_info(" + quoted(schema.stem) + ")");
    if (!columns) return QStringLiteral("unreadable columns");
    int position = 0;
    while (sqlite3_step(columns.get()) == SQLITE_ROW) {
        if (position >= schema.fields.size()) return QStringLiteral("too many columns");
        const FieldDef& field = schema.fields[position++];
        // The declared type is upper-cased before comparing, so a column declared as text still
        // matches TEXT.
        if (columnText(columns.get(), 1) != field.name ||
            columnText(columns.get(), 2).toUpper() != declaredType(field.type))
            return QStringLiteral("column %1 is not \"%2\"").arg(position).arg(field.name);
    }
    // table_info gives no rows for a missing table, reported in the same words checkObjects uses.
    if (position == 0) return QStringLiteral("no table \"%1\"").arg(schema.stem);
    // Fewer rows than fields means columns are missing; for example, 3 columns for a 4-field
    // schema gives too few columns.
    return position == schema.fields.size() ? QString() : QStringLiteral("too few columns");
}

QString checkValues(sqlite3* db, const TableSchema& schema) {
    for (const FieldDef& field : schema.fields) {
        // Counts the rows whose value is neither Null nor of the declared kind; for an Integer
        // field holding 'abc', typeof gives text, the count is 1 and the file is refused.
        const QByteArray sql = "SELECT count(*) FROM " + quoted(schema.stem) + " WHERE typeof(" +
                               quoted(field.name) + ") NOT IN ('null', '" +
                               storedKind(field.type).toUtf8() + "')";
        Statement wrong = prepare(db, sql);
        // A count query yields one row when it runs, so a missing row means the statement failed.
        if (!wrong || sqlite3_step(wrong.get()) != SQLITE_ROW)
            return QStringLiteral("unreadable rows");
        if (sqlite3_column_int64(wrong.get(), 0) != 0)
            return QStringLiteral("values of another kind in \"%1\"").arg(field.name);
    }
    return {};
}

}  // namespace

QString checkReceivedTableFile(const TableSchema& schema, const QString& path, qint64 mostBytes) {
    const QFileInfo info(path);
    if (!info.isFile()) return QStringLiteral("no such file");
    if (info.size() > mostBytes) return QStringLiteral("too large");
    // Immutable: no lock, no journal, no -wal or -shm file made beside it, whatever its mode.
    QUrl uri = QUrl::fromLocalFile(info.absoluteFilePath());
    uri.setQuery(QStringLiteral("mode=ro&immutable=1"));
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(uri.toEncoded().constData(), &raw,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    // sqlite3_open_v2 can hand back a connection even when opening fails, so it is owned before
    // the result is checked and is closed on that return too.
    Db db(raw);
    if (opened != SQLITE_OK) return QStringLiteral("cannot be opened");
    // Defensive mode, an untrusted schema and no double-quoted string literals; with DQS off, a
    // double-quoted name from quoted() that matches no column is an error rather than a text
    // value.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // quick_check answers with a single row reading ok when it finds no damage; anything else, or
    // no row at all, refuses the file.
    Statement check = prepare(db.get(), "PRAGMA quick_check");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW ||
        columnText(check.get(), 0) != QLatin1String("ok"))
        return QStringLiteral("damaged or not an SQLite file");
    // The quick check's statement is finalized before the checks that follow prepare their own.
    check.reset();
    // Run in this order, so a column mismatch is reported before an unexpected object; the first
    // non-empty text is the answer.
    for (const auto& step : {checkColumns, checkObjects, checkValues}) {
        const QString problem = step(db.get(), schema);
        if (!problem.isEmpty()) return problem;
    }
    return {};
}

}  // namespace quillon
