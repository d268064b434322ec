#include "tables/sqlite_handle.h"

#include <sqlite3.h>

namespace quillon::sqlite {

namespace {

[[noreturn]] void fail(sqlite3* db) {
    throw SqliteFailure(sqlite3_errmsg(db), sqlite3_errcode(db) & 0xff, sqlite3_system_errno(db));
}

}  // namespace

Statement::Statement(sqlite3* db, const QByteArray& sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt_, nullptr) != SQLITE_OK)
        fail(db);
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail(db_);
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

Connection::Connection(const QString& path, int flags) {
    // A connection lives within one call on one thread: SQLite's own locking on every
    // column read is pure cost.
    const int rc =
        sqlite3_open_v2(path.toUtf8().constData(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        const int systemError = db_ ? sqlite3_system_errno(db_) : 0;
        sqlite3_close_v2(db_);
        throw SqliteFailure(message, rc & 0xff, systemError);
    }
    sqlite3_busy_timeout(db_, 2000);
    // Otherwise a quoted column name the file lacks would read as a text literal.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
}

Connection::~Connection() { sqlite3_close_v2(db_); }

void Connection::exec(const QByteArray& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        throw SqliteFailure(message, sqlite3_errcode(db_) & 0xff, sqlite3_system_errno(db_));
    }
}

}  // namespace quillon::sqlite
