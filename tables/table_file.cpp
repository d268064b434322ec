/*
 * Reads a table file into rows and metadata, and writes it back either as one transaction of
 * changes applied in place or as a whole new file renamed over the old one. Every row value
 * reaches SQLite through bindCell, which binds a cell by its field's schema type, or as it was
 * stored when the cell does not hold its field's form. Each write stores a new random generation
 * in the metadata table. writeChanges applies changes only while the file still carries the
 * generation the caller loaded, and otherwise returns nothing so the caller can use writeWhole.
 * writeWhole fills a journal-less temporary file, syncs it, settles any journal left beside the
 * target, renames the file over the target and syncs the folder.
 */
#include "tables/table_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>

#include "tables/failure_cause.h"
#include "tables/row_loader.h"
#include "tables/sqlite_handle.h"
#include "tables/temporary_file.h"

namespace quillon::tablefile {

namespace {

using sqlite::Connection;
using sqlite::SqliteFailure;
using sqlite::Statement;

// The SQL below splices these names in as they are (the table name bare, the key inside single
// quotes), so they must hold no quote characters.
constexpr char metaTable[] = "QuillonMeta";
constexpr char generationKey[] = "Generation";
constexpr char lastAutoIncKey[] = "LastAutoInc";

// Double quotes inside the name are doubled, so my"col becomes "my""col" and cannot end the
// identifier early.
QByteArray quoted(const QString& name) { return '"' + name.toUtf8().replace('"', "\"\"") + '"'; }

// Each name is preceded by ", " so the list can follow "rowid" directly: fields A and B give ,
// "A", "B"; a schema with no fields gives an empty list.
QByteArray columnList(const TableSchema& schema) {
    QByteArray list;
    for (const FieldDef& field : schema.fields) list += ", " + quoted(field.name);
    return list;
}

// Only String and DateTime become TEXT and only Blob becomes BLOB; every other field type,
// booleans included, is stored as INTEGER.
const char* columnType(FieldType type) {
    switch (type) {
        case FieldType::String:
        case FieldType::DateTime:
            return "TEXT";
        case FieldType::Blob:
            return "BLOB";
        default:
            return "INTEGER";
    }
}

// A null array is bound as "" with length 0, so it stores empty text rather than SQL NULL;
// SQLITE_TRANSIENT makes SQLite take its own copy, so the temporary array may go right after the
// call.
void bindText(sqlite3_stmt* stmt, int index, const QByteArray& text) {
    sqlite3_bind_text(stmt, index, text.isNull() ? "" : text.constData(), int(text.size()),
                      SQLITE_TRANSIENT);
}

// A value kept as it was stored because it does not fit its field goes back the same way.
void bindStored(sqlite3_stmt* stmt, int index, const QVariant& value) {
    // Integers, doubles and byte arrays keep their own SQLite storage class; any other variant is
    // stored as UTF-8 text.
    switch (value.typeId()) {
        case QMetaType::LongLong:
            sqlite3_bind_int64(stmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
            sqlite3_bind_double(stmt, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        default:
            bindText(stmt, index, value.toString().toUtf8());
    }
}

// A cell of size 0 is bound as a zero-length blob, so an empty blob is stored as empty and never
// turns into NULL through a null data pointer.
void bindBytes(sqlite3_stmt* stmt, int index, const Cell& cell) {
    if (cell.size == 0)
        sqlite3_bind_zeroblob(stmt, index, 0);
    else
        sqlite3_bind_blob(stmt, index, cell.data, int(cell.size), SQLITE_TRANSIENT);
}

// Null cells become SQL NULL whatever the field type; cells that do not hold their field's form go
// back unchanged through bindStored.
void bindCell(sqlite3_stmt* stmt, int index, FieldType type, const Cell& cell) {
    if (cell.kind == CellKind::Null) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    if (!holdsFieldForm(type, cell.kind)) {
        bindStored(stmt, index, cell.toVariant());
        return;
    }
    switch (type) {
        case FieldType::AutoInc:
        case FieldType::Integer:
        case FieldType::Smallint:
            // All three integer types share the 64-bit binding.
            sqlite3_bind_int64(stmt, index, cell.number);
            break;
        case FieldType::Boolean:
            // A boolean is stored as 1 for True and 0 for any other non-null kind.
            sqlite3_bind_int(stmt, index, cell.kind == CellKind::True ? 1 : 0);
            break;
        case FieldType::String:
            // UTF-8 bytes are bound directly without conversion; "" stands in for a null pointer
            // for the same reason as in bindText.
            if (cell.isUtf8())
                sqlite3_bind_text(stmt, index, cell.data ? cell.data : "", int(cell.size),
                                  SQLITE_TRANSIENT);
            else
                bindText(stmt, index, cell.text().toUtf8());
            break;
        case FieldType::DateTime:
            // Date-times are stored as the text that dateTimeText produces.
            bindText(stmt, index, dateTimeText(cell.dateTime()).toUtf8());
            break;
        case FieldType::Blob:
            bindBytes(stmt, index, cell);
            break;
    }
}

// Binds the record's fields from parameter `first` on.
void bindRecord(Statement& stmt, const TableSchema& schema, const Record& record, int first) {
    // Field pos goes to parameter first + pos: inserts pass 2 because parameter 1 is the rowid,
    // while updates pass 1 and bind the rowid last.
    for (int pos = 0; pos < schema.fields.size(); ++pos)
        bindCell(stmt.get(), first + pos, schema.fields[pos].type, record.values.cell(pos));
}

// True when sqlite_master lists a table of that name, because the query then yields a row.
bool hasMetaTable(Connection& db) {
    Statement stmt = db.prepare(QByteArray("SELECT 1 FROM sqlite_master WHERE type = 'table' "
                                           "AND name = '") +
                                metaTable + "'");
    return stmt.step();
}

// A file without the metadata table is still a table file (it is written whole on the next
// save); one whose metadata cannot be read is damaged: its AutoInc counter is unknown.
void readMeta(Connection& db, Contents& contents) {
    // Keys other than the two known ones are ignored, and a missing key leaves its default (no
    // generation, counter 0).
    if (!hasMetaTable(db)) return;
    Statement stmt = db.prepare(QByteArray("SELECT Name, Value FROM ") + metaTable);
    while (stmt.step()) {
        const QByteArray key(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)));
        const qint64 value = sqlite3_column_int64(stmt.get(), 1);
        if (key == generationKey) contents.generation = value;
        if (key == lastAutoIncKey) contents.lastAutoInc = value;
    }
}

// INSERT OR REPLACE on the Name primary key overwrites each key's row on every save; the statement
// is reset after each step so it can be bound and stepped again.
void writeMeta(Connection& db, qint64 generation, qint64 lastAutoInc) {
    Statement stmt = db.prepare(QByteArray("INSERT OR REPLACE INTO ") + metaTable +
                                "(Name, Value) VALUES (?, ?)");
    for (const auto& [key, value] :
         {std::pair{generationKey, generation}, std::pair{lastAutoIncKey, lastAutoInc}}) {
        sqlite3_bind_text(stmt.get(), 1, key, -1, SQLITE_STATIC);
        sqlite3_bind_int64(stmt.get(), 2, value);
        stmt.step();
        stmt.reset();
    }
}

// For stem T with fields A and B this gives INSERT INTO "T"(rowid, "A", "B") VALUES (?, ?, ?).
QByteArray insertSql(const TableSchema& schema) {
    QByteArray sql =
        "INSERT INTO " + quoted(schema.stem) + "(rowid" + columnList(schema) + ") VALUES (?";
    for (int pos = 0; pos < schema.fields.size(); ++pos) sql += ", ?";
    return sql + ")";
}

// The rowid is bound explicitly so every row keeps its id across saves; with no records nothing is
// prepared.
void insertRows(Connection& db, const TableSchema& schema,
                const std::vector<const Record*>& records) {
    if (records.empty()) return;
    Statement stmt = db.prepare(insertSql(schema));
    for (const Record* record : records) {
        sqlite3_bind_int64(stmt.get(), 1, record->rowid);
        bindRecord(stmt, schema, *record, 2);
        stmt.step();
        stmt.reset();
    }
}

// The SET list binds parameters 1 to n and the rowid goes last: with 3 fields the statement ends
// WHERE rowid = ?4.
void updateRows(Connection& db, const TableSchema& schema,
                const std::vector<const Record*>& records) {
    if (records.empty()) return;
    QByteArray sql = "UPDATE " + quoted(schema.stem) + " SET ";
    for (int pos = 0; pos < schema.fields.size(); ++pos)
        sql += (pos ? ", " : "") + quoted(schema.fields[pos].name) + " = ?";
    Statement stmt = db.prepare(sql + " WHERE rowid = ?");
    const int rowidIndex = int(schema.fields.size()) + 1;
    for (const Record* record : records) {
        bindRecord(stmt, schema, *record, 1);
        sqlite3_bind_int64(stmt.get(), rowidIndex, record->rowid);
        stmt.step();
        stmt.reset();
    }
}

void deleteRows(Connection& db, const TableSchema& schema, const std::vector<qint64>& rowids) {
    if (rowids.empty()) return;
    Statement stmt = db.prepare("DELETE FROM " + quoted(schema.stem) + " WHERE rowid = ?");
    for (qint64 rowid : rowids) {
        sqlite3_bind_int64(stmt.get(), 1, rowid);
        stmt.step();
        stmt.reset();
    }
}

// No Generation row gives nullopt, which never equals the generation a caller passes in.
std::optional<qint64> storedGeneration(Connection& db) {
    Statement stmt = db.prepare(QByteArray("SELECT Value FROM ") + metaTable + " WHERE Name = '" +
                                generationKey + "'");
    if (!stmt.step()) return std::nullopt;
    return sqlite3_column_int64(stmt.get(), 0);
}

// Shifting the 64 random bits right by one clears the top bit, so the generation always fits
// qint64 as a non-negative number.
qint64 newGeneration() { return qint64(QRandomGenerator::system()->generate64() >> 1); }

QString errnoText() { return causeOfSystemError(errno); }

// The kind and path travel with the message so callers can tell writing failures from reading
// failures.
[[noreturn]] void failWrite(const QString& path, const QString& reason) {
    throw TableError(QStringLiteral("Cannot write the table file \"%1\": %2")
                         .arg(QDir::toNativeSeparators(path), reason),
                     path, TableError::Kind::Writing);
}

[[noreturn]] void failRead(const QString& path, const QString& reason) {
    throw TableError(QStringLiteral("Cannot read the table file \"%1\": %2")
                         .arg(QDir::toNativeSeparators(path), reason),
                     path, TableError::Kind::Reading);
}

// Private tables are narrowed before SQLite opens them, so that no journal it makes (it takes
// the file's mode) is ever wider.
void narrowPrivateFile(const TableSchema& schema, const QString& path) {
    // Only owner-only schemas are narrowed, and the result of chmod is not checked.
    if (schema.ownerOnly) ::chmod(QFile::encodeName(path).constData(), 0600);
}

// A journal left by a save that was cut short belongs to the old file: roll it back before
// the new file takes the name, or the next reader would apply it to the new file.
void settleLeftJournal(const QString& path) {
    // Opening the old file read-write and reading its schema lets SQLite roll back the hot journal
    // before the journal is deleted; the journal is deleted whether or not that works.
    const QString journal = path + QStringLiteral("-journal");
    if (!QFileInfo::exists(journal)) return;
    try {
        Connection db(path, SQLITE_OPEN_READWRITE);
        db.exec("SELECT count(*) FROM sqlite_master");
    } catch (const SqliteFailure&) {
        // The old file cannot be read: its journal is of no further use.
    }
    QFile::remove(journal);
}

// Temporary files older than this were left by a write that was cut short.
constexpr int staleTemporarySeconds = 60;

// The pattern matches the ".<name>.<random>.tmp" names that createTemporaryBeside makes, and
// QDir::Hidden is needed because they start with a dot; only files untouched for 60 seconds go, so
// a temporary file another write is still filling is kept.
void removeStaleTemporaryFiles(const QFileInfo& target) {
    QDir folder = target.absoluteDir();
    const QDateTime limit = QDateTime::currentDateTime().addSecs(-staleTemporarySeconds);
    const QString pattern = QStringLiteral(".%1.*.tmp").arg(target.fileName());
    for (const QFileInfo& left : folder.entryInfoList({pattern}, QDir::Files | QDir::Hidden)) {
        if (left.lastModified() < limit) QFile::remove(left.absoluteFilePath());
    }
}

// Stale temporary files of the target are cleared first.
QString createTemporaryFile(const TableSchema& schema, const QString& target) {
    removeStaleTemporaryFiles(QFileInfo(target));
    const TemporaryFile created = createTemporaryBeside(target, schema.ownerOnly);
    if (created.path.isEmpty()) {
        // ENOENT from creating the file means the target's folder is missing, which gets a message
        // of its own.
        if (created.error == ENOENT) failWrite(target, QStringLiteral("the folder does not exist"));
        failWrite(target, causeOfSystemError(created.error));
    }
    return created.path;
}

void fillNewFile(const TableSchema& schema, const QString& tempPath, const Rows& rows,
                 qint64 generation, qint64 lastAutoInc) {
    // Both tables, all rows and the metadata go in one transaction that commits at the end.
    Connection db(tempPath, SQLITE_OPEN_READWRITE);
    // Nothing reads this file before it is complete and renamed: no journal needed.
    db.exec("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN");
    db.exec(createTableStatement(schema));
    db.exec(createMetaTableStatement());
    std::vector<const Record*> all;
    all.reserve(rows.size());
    for (const auto& record : rows) all.push_back(record.get());
    insertRows(db, schema, all);
    writeMeta(db, generation, lastAutoInc);
    db.exec("COMMIT");
}

}  // namespace

// Stem T with fields Name (String) and N (Integer) gives CREATE TABLE "T" ("Name" TEXT, "N"
// INTEGER); rows use SQLite's implicit rowid.
QByteArray createTableStatement(const TableSchema& schema) {
    QByteArray create = "CREATE TABLE " + quoted(schema.stem) + " (";
    for (int pos = 0; pos < schema.fields.size(); ++pos) {
        create += (pos ? ", " : "") + quoted(schema.fields[pos].name) + ' ' +
                  columnType(schema.fields[pos].type);
    }
    return create + ")";
}

QByteArray createMetaTableStatement() {
    return QByteArray("CREATE TABLE ") + metaTable + " (Name TEXT PRIMARY KEY, Value INTEGER)";
}

QString metaTableName() { return QString::fromLatin1(metaTable); }

// A directory and a missing path are reported before SQLite is asked, so SQLite never opens them.
Contents read(const TableSchema& schema, const QString& path) {
    Contents contents;
    const QFileInfo info(path);
    if (info.isDir()) failRead(path, causeOfSystemError(EISDIR));
    if (!info.exists()) failRead(path, causeOfSystemError(ENOENT));
    try {
        narrowPrivateFile(schema, path);
        Connection db(path, SQLITE_OPEN_READWRITE);
        Statement stmt = db.prepare("SELECT rowid" + columnList(schema) + " FROM " +
                                    quoted(schema.stem) + " ORDER BY rowid");
        LoadedRows loaded = loadRows(stmt, schema);
        contents.rows = std::move(loaded.rows);
        readMeta(db, contents);
        // A file without metadata, or with an outdated counter, still gets a counter at least as
        // high as any stored AutoInc value: a recorded 5 and rows up to 7 give 7.
        contents.lastAutoInc = std::max(contents.lastAutoInc, loaded.highestAutoInc);
    } catch (const SqliteFailure& failure) {
        failRead(path, causeOf(failure));
    }
    return contents;
}

// Conditions are joined with AND, so every listed field must be Null or empty; with no fields
// there is no WHERE clause and the query only asks whether any row exists.
bool mayHoldRowWithEmpty(const TableSchema& schema, const QString& path,
                         const QStringList& fields) {
    QByteArray where;
    for (const QString& field : fields)
        where += (where.isEmpty() ? "" : " AND ") + ("ifnull(" + quoted(field) + ", '') = ''");
    try {
        Connection db(path, SQLITE_OPEN_READONLY);
        Statement stmt = db.prepare("SELECT EXISTS (SELECT 1 FROM " + quoted(schema.stem) +
                                    (where.isEmpty() ? "" : " WHERE " + where) + ")");
        // A query that yields no row also counts as true.
        return !stmt.step() || sqlite3_column_int(stmt.get(), 0) != 0;
    } catch (const SqliteFailure&) {
        return true;
    }
}

std::optional<qint64> writeChanges(const TableSchema& schema, const QString& path,
                                   qint64 generation, const Changes& changes, qint64 lastAutoInc) {
    try {
        // Anything but a regular file returns nothing, so the caller writes it whole.
        if (!QFileInfo(path).isFile()) return std::nullopt;
        narrowPrivateFile(schema, path);
        Connection db(path, SQLITE_OPEN_READWRITE);
        // The rollback journal is forced and the write lock is taken before the generation is
        // read, so no other writer can change the file between the check and the changes.
        db.exec("PRAGMA journal_mode = DELETE; BEGIN IMMEDIATE");
        if (storedGeneration(db) != generation) {
            db.exec("ROLLBACK");
            return std::nullopt;
        }
        // Deletes go first, then inserts, then updates, all inside the one transaction.
        deleteRows(db, schema, changes.deleted);
        insertRows(db, schema, changes.inserted);
        updateRows(db, schema, changes.updated);
        const qint64 next = newGeneration();
        writeMeta(db, next, lastAutoInc);
        db.exec("COMMIT");
        return next;
    } catch (const SqliteFailure&) {
        // An open transaction rolls back as the connection closes.
        return std::nullopt;
    }
}

qint64 writeWhole(const TableSchema& schema, const QString& path, const Rows& rows,
                  qint64 lastAutoInc) {
    const QString tempPath = createTemporaryFile(schema, path);
    // The generation is chosen before the file is filled because it is stored in the file and
    // returned.
    const qint64 generation = newGeneration();
    try {
        fillNewFile(schema, tempPath, rows, generation, lastAutoInc);
        // The contents are synced before the rename, so the target name never points at unwritten
        // data; the folder sync afterwards makes the rename itself durable.
        syncPath(tempPath, O_RDONLY);
        settleLeftJournal(path);
        if (::rename(QFile::encodeName(tempPath).constData(),
                     QFile::encodeName(path).constData()) != 0)
            failWrite(path, errnoText());
        syncPath(QFileInfo(path).absolutePath(), O_RDONLY | O_DIRECTORY);
    } catch (const SqliteFailure& failure) {
        QFile::remove(tempPath);
        failWrite(path, causeOf(failure));
    } catch (...) {
        QFile::remove(tempPath);
        throw;
    }
    return generation;
}

}  // namespace quillon::tablefile
