#pragma once

#include <QString>
#include <QStringList>

namespace quillon::zip {

// Writes a zip archive at `archivePath` holding every file of `files` in list order,
// deflate-compressed, each stored under its base name (no folders). The archive is written
// whole or not at all: libzip builds it beside the target and renames it into place, so a
// failure leaves any earlier file at that path untouched. Two files with one base name are
// refused rather than one silently replacing the other.
// Returns an empty text on success, else what went wrong, naming the file concerned.
QString writeZip(const QString& archivePath, const QStringList& files);

}  // namespace quillon::zip
