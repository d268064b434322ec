#include "platform/zip/zip_writer.h"

#include <zip.h>

#include <QFileInfo>
#include <QSet>

namespace quillon::zip {

namespace {

QString zipError(zip_t* archive) { return QString::fromUtf8(zip_strerror(archive)); }

}  // namespace

QString writeZip(const QString& archivePath, const QStringList& files) {
    QSet<QString> names;
    for (const QString& file : files) {
        const QString name = QFileInfo(file).fileName();
        if (names.contains(name))
            return QString(
                       "Two files on the list are named \"%1\"; a zip file can hold only one "
                       "of them. Rename one of the files.")
                .arg(name);
        names.insert(name);
        if (!QFileInfo(file).isFile() || !QFileInfo(file).isReadable())
            return QString("Cannot read \"%1\"").arg(file);
    }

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
    for (const QString& file : files) {
        zip_source_t* source = zip_source_file(archive, QFile::encodeName(file).constData(), 0, -1);
        const zip_int64_t index =
            source ? zip_file_add(archive, QFileInfo(file).fileName().toUtf8().constData(), source,
                                  ZIP_FL_ENC_UTF_8)
                   : -1;
        if (index < 0 || zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                                  ZIP_CM_DEFLATE, 0) < 0) {
            const QString text = QString("Cannot add \"%1\": %2").arg(file, zipError(archive));
            if (source && index < 0) zip_source_free(source);
            zip_discard(archive);
            return text;
        }
    }
    if (zip_close(archive) < 0) {
        const QString text = QString("Cannot write \"%1\": %2").arg(archivePath, zipError(archive));
        zip_discard(archive);
        return text;
    }
    return {};
}

}  // namespace quillon::zip
