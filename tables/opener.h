#pragma once

#include <QString>
#include <functional>

#include "tables/table.h"

namespace quillon {

// Reports a table failure to the user; set once by the application (a message box).
using TableErrorReporter = std::function<void(const QString& message)>;
void setTableErrorReporter(TableErrorReporter reporter);
void reportTableError(const QString& message);

// The common opener: sets the file name, creates the table empty when the file is missing,
// else loads it. A file that cannot be read is reported once and the table stays closed;
// the file is left untouched. Returns true when the file existed and was loaded.
bool openOrCreate(Table& table, const QString& path);

// Closes a table, reporting a write failure instead of throwing.
void closeReporting(Table& table);

// Runs a step that may throw TableError (or any std::exception) and reports the failure.
// Returns false when it failed.
bool guarded(const std::function<void()>& step);

}  // namespace quillon
