#pragma once

#include <QString>
#include <functional>

#include "tables/table.h"

namespace quillon {

// A failure to hand to the user: the message names the file and the cause where there is one.
struct TableFailure {
    QString message;
    QString path;  // absolute, empty when no file is involved
    bool writing = false;
};

// Reports a table failure to the user; set once by the application. Without one, failures go
// to the log. Setting one gives back the one it replaces.
using TableErrorReporter = std::function<void(const TableFailure& failure)>;
TableErrorReporter setTableErrorReporter(TableErrorReporter reporter);
void reportTableError(const TableError& error);
void reportTableError(const QString& message);

// The common opener: sets the file name, creates the table empty when the file is missing,
// else loads it. A file that cannot be read is reported and the table stays closed; the file
// is left untouched. Returns true when the table is open with the file's rows.
bool openOrCreate(Table& table, const QString& path);

// Closes a table, reporting a write failure instead of throwing.
void closeReporting(Table& table);

// Runs a step that may throw TableError (or any std::exception) and reports the failure.
// Returns false when it failed.
bool guarded(const std::function<void()>& step);

}  // namespace quillon
