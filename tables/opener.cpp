#include "tables/opener.h"

#include <QDebug>
#include <QFileInfo>

namespace quillon {

namespace {

TableErrorReporter& currentReporter() {
    static TableErrorReporter reporter;
    return reporter;
}

}  // namespace

void setTableErrorReporter(TableErrorReporter reporter) { currentReporter() = std::move(reporter); }

void reportTableError(const QString& message) {
    if (currentReporter())
        currentReporter()(message);
    else
        qWarning().noquote() << message;
}

bool openOrCreate(Table& table, const QString& path) {
    table.setFileName(path);
    if (!QFileInfo::exists(path)) {
        table.createDataSet();
        return false;
    }
    try {
        table.open();
    } catch (const TableError& error) {
        reportTableError(error.message());
        return false;
    }
    return table.active();
}

void closeReporting(Table& table) {
    try {
        table.close();
    } catch (const TableError& error) {
        reportTableError(error.message());
    }
}

bool guarded(const std::function<void()>& step) {
    try {
        step();
    } catch (const TableError& error) {
        reportTableError(error.message());
        return false;
    } catch (const std::exception& error) {
        reportTableError(QString::fromLocal8Bit(error.what()));
        return false;
    }
    return true;
}

}  // namespace quillon
