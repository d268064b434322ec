#pragma once

#include <QString>

#include "tables/sqlite_handle.h"

// The cause of a failed file operation in the words a user understands: "the disk is full",
// "permission denied", "is a folder", "the file does not exist", else the system's own text.
namespace quillon::tablefile {

QString causeOfSystemError(int error);
QString causeOf(const sqlite::SqliteFailure& failure);

}  // namespace quillon::tablefile
