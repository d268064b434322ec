/*
 * Replaces a file as a whole: the bytes go into a temporary file in the same folder, which is then
 * renamed over the target, keeping the rename within one file system.
 */
#include "mail/engine/atomic_file.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quillon {

bool replaceFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    const QFileInfo target(path);
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.quillon-XXXXXX"));
    if (!temporary.open() || temporary.write(bytes) != bytes.size() || !temporary.flush()) {
        *error = QStringLiteral("Could not write %1: %2").arg(path, temporary.errorString());
        return false;
    }
    temporary.close();
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        *error = QStringLiteral("Could not write %1: %2")
                     .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // Auto-removal is turned off only after a successful rename. On an earlier failure the
    // destructor deletes the temporary file, and after the rename that name no longer exists.
    temporary.setAutoRemove(false);
    return true;
}

}  // namespace quillon
