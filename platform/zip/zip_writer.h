#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace quillon::zip {

// One entry: a file on disk, or bytes held in memory under a name.
struct ZipEntry {
    QString name;        // the name inside the archive, without folders
    QString sourcePath;  // read from this file when not empty
    QByteArray content;  // else these bytes
};

// Writes a zip archive at `archivePath` holding every entry in list order, deflate-compressed. The
// archive is written whole or not at all: libzip builds it beside the target and renames it into
// place, so a failure leaves any earlier file at that path untouched. Two files with one base name
// are refused rather than one silently replacing the other. Returns an empty text on success, else
// what went wrong, naming the file concerned.
QString writeZip(const QString& archivePath, const QList<ZipEntry>& entries);
// Every file stored under its base name.
QString writeZip(const QString& archivePath, const QStringList& files);

}  // namespace quillon::zip
