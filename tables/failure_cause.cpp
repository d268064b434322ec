/*
 * Turns errno values and SQLite failures into the short phrases a user sees; SQLite codes are
 * first mapped onto errno values so both paths share one wording.
 */
#include "tables/failure_cause.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

namespace quillon::tablefile {

QString causeOfSystemError(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return QStringLiteral("the disk is full");
        case EACCES:
        case EPERM:
        case EROFS:
            return QStringLiteral("permission denied");
        case EISDIR:
            return QStringLiteral("is a folder");
        case ENOENT:
            return QStringLiteral("the file does not exist");
        default:
            // Any other errno gets the C library's message, decoded from the local 8-bit encoding.
            return QString::fromLocal8Bit(std::strerror(error));
    }
}

QString causeOf(const sqlite::SqliteFailure& failure) {
    switch (failure.code) {
        case SQLITE_FULL:
            return causeOfSystemError(ENOSPC);
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return causeOfSystemError(EACCES);
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
            // Only these carry the errno of the call that failed; others may hold a stale one.
            if (failure.systemError != 0) return causeOfSystemError(failure.systemError);
            break;
        default:
            break;
    }
    // Codes not mapped above, and open or I/O failures without an errno, fall back to the
    // failure's own message.
    return QString::fromUtf8(failure.what());
}

}  // namespace quillon::tablefile
