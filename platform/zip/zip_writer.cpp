/*
 * Writes a zip archive through libzip. Every entry is checked first, for a duplicate name or an
 * unreadable source file, before the target is touched. The archive is then opened with create and
 * truncate, each entry is added from a file or from memory with deflate, and closing does the
 * writing. Any failure discards the archive and returns a message; an empty string means success.
 */
#include "platform/zip/zip_writer.h"

#include <zip.h>

#include <QFileInfo>
#include <QSet>

namespace quillon::zip {

namespace {

// The last error libzip recorded for this archive.
QString zipError(zip_t* archive) { return QString::fromUtf8(zip_strerror(archive)); }

}  // namespace

QString writeZip(const QString& archivePath, const QStringList& files) {
    QList<ZipEntry> entries;
    // Files in different folders that share a file name get one name here and are refused by the
    // overload below.
    for (const QString& file : files) entries.append({QFileInfo(file).fileName(), file, {}});
    return writeZip(archivePath, entries);
}

QString writeZip(const QString& archivePath, const QList<ZipEntry>& entries) {
    // Names are compared exactly, so "a.txt" and "A.txt" both pass.
    QSet<QString> names;
    for (const ZipEntry& entry : entries) {
        if (names.contains(entry.name))
            return QString(
                       "Two files on the list are named \"%1\"; a zip file can hold only one "
                       "of them. Rename one of the files.")
                .arg(entry.name);
        names.insert(entry.name);
        const QFileInfo source(entry.sourcePath);
        // An entry without sourcePath is a memory entry and skips the file check; empty content
        // makes an empty file.
        if (!entry.sourcePath.isEmpty() && (!source.isFile() || !source.isReadable()))
            return QString("Cannot read \"%1\"").arg(entry.sourcePath);
    }

    // zip_open fills openError when it returns null, and the code is turned into text through a
    // zip_error_t.
    int openError = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &openError);
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, openError);
        const QString text = QString("Cannot create \"%1\": %2")
                                 .arg(archivePath, QString::fromUtf8(zip_error_strerror(&error)));
        zip_error_fini(&error);
        return text;
    }
    for (const ZipEntry& entry : entries) {
        const QString what = entry.sourcePath.isEmpty() ? entry.name : entry.sourcePath;
        // libzip reads the sources when the archive is closed: the entries outlive this loop.
        zip_source_t* source =
            entry.sourcePath.isEmpty()
                ? zip_source_buffer(archive, entry.content.constData(),
                                    static_cast<zip_uint64_t>(entry.content.size()), 0)
                : zip_source_file(archive, QFile::encodeName(entry.sourcePath).constData(), 0, -1);
        // A source that could not be made gives index -1 and joins the failure branch.
        const zip_int64_t index = source ? zip_file_add(archive, entry.name.toUtf8().constData(),
                                                        source, ZIP_FL_ENC_UTF_8)
                                         : -1;
        if (index < 0 || zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                                  ZIP_CM_DEFLATE, 0) < 0) {
            const QString text = QString("Cannot add \"%1\": %2").arg(what, zipError(archive));
            // The source is freed only when zip_file_add did not take it; once added, the archive
            // owns it and zip_discard releases it.
            if (source && index < 0) zip_source_free(source);
            zip_discard(archive);
            return text;
        }
    }
    // A failed close leaves the archive open, so it is discarded.
    if (zip_close(archive) < 0) {
        const QString text = QString("Cannot write \"%1\": %2").arg(archivePath, zipError(archive));
        zip_discard(archive);
        return text;
    }
    return {};
}

}  // namespace quillon::zip
