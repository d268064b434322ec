/*
 * Finds files without regard to letter case and tells whether two paths name one file. The backup
 * run uses both to find copies and to leave alone a table whose copy is its own live file.
 */
#include "backup/file_lookup.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quillon::backup {

QString findIgnoringCase(const QString& folder, const QString& name) {
    const QDir dir(folder.isEmpty() ? QStringLiteral("/") : folder);
    // The exact spelling is tried first, so it wins over any other spellings that also match.
    if (QFileInfo(dir.filePath(name)).isFile()) return dir.filePath(name);
    // Name filters match without regard to case unless told otherwise.
    const QStringList matches = dir.entryList({name}, QDir::Files | QDir::Hidden, QDir::Name);
    // Among several case variants the first in name order is taken; an empty folder means the
    // root.
    return matches.isEmpty() ? QString() : dir.filePath(matches.first());
}

bool sameFile(const QString& first, const QString& second) {
    struct stat a {};
    struct stat b {};
    // A path that cannot be stat'ed is never the same file as anything, not even as itself.
    if (::stat(QFile::encodeName(first).constData(), &a) != 0) return false;
    if (::stat(QFile::encodeName(second).constData(), &b) != 0) return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace quillon::backup
