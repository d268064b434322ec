/*
 * Routes table failures to one process-wide reporter, held in a function-local static, or to the
 * log when none is set. It wraps Table's open, close and arbitrary steps so that a thrown
 * TableError becomes a report and a false result rather than an exception.
 */
#include "tables/opener.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <utility>

namespace quillon {

namespace {

TableErrorReporter& currentReporter() {
    static TableErrorReporter reporter;
    return reporter;
}

}  // namespace

TableErrorReporter setTableErrorReporter(TableErrorReporter reporter) {
    // The previous reporter is returned so a caller can put it back later.
    return std::exchange(currentReporter(), std::move(reporter));
}

namespace {

void deliver(const TableFailure& failure) {
    if (currentReporter())
        currentReporter()(failure);
    else
        qWarning().noquote() << failure.message;
}

}  // namespace

void reportTableError(const TableError& error) {
    // The path is made absolute and cleaned, so relative and dotted spellings of one file report
    // alike.
    const QString path = error.path().isEmpty()
                             ? QString()
                             : QDir::cleanPath(QFileInfo(error.path()).absoluteFilePath());
    deliver({error.message(), path, error.kind() == TableError::Kind::Writing});
}

void reportTableError(const QString& message) { deliver({message, {}, false}); }

bool openOrCreate(Table& table, const QString& path) {
    table.setFileName(path);
    if (!QFileInfo::exists(path)) {
        table.createDataSet();
        // False even though an empty data set now exists: the table holds no rows from a file.
        return false;
    }
    try {
        table.open();
    } catch (const TableError& error) {
        reportTableError(error);
        return false;
    }
    return table.active();
}

void closeReporting(Table& table) {
    try {
        table.close();
    } catch (const TableError& error) {
        reportTableError(error);
    }
}

bool guarded(const std::function<void()>& step) {
    try {
        step();
    } catch (const TableError& error) {
        reportTableError(error);
        return false;
    } catch (const std::exception& error) {
        reportTableError(QString::fromLocal8Bit(error.what()));
        return false;
    }
    return true;
}

}  // namespace quillon
