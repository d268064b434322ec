#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

// Thin owners of an SQLite connection and statement; failures throw SqliteFailure.
namespace quillon::sqlite {

class SqliteFailure : public std::runtime_error {
public:
    // `code` is SQLite's primary result code, `systemError` the errno of the failing system
    // call where there was one (else 0).
    explicit SqliteFailure(const std::string& message, int resultCode = 0, int errnoValue = 0)
        : std::runtime_error(message), code(resultCode), systemError(errnoValue) {}

    const int code;
    const int systemError;
};

class Statement {
public:
    Statement(sqlite3* db, const QByteArray& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // true while a row is available
    bool step();
    void reset();
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class Connection {
public:
    // flags as sqlite3_open_v2 takes them
    Connection(const QString& path, int flags);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void exec(const QByteArray& sql);
    Statement prepare(const QByteArray& sql) { return Statement(db_, sql); }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace quillon::sqlite
