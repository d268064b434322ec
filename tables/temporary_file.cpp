/*
 * Makes the hidden temporary file a table file is built in, with the mode it will keep, and
 * flushes files and folders to disk.
 */
#include "tables/temporary_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>

namespace quillon::tablefile {

TemporaryFile createTemporaryBeside(const QString& target, bool ownerOnly) {
    const QFileInfo info(target);
    // A random 64-bit hex suffix names the file; O_EXCL makes creation fail on an existing name,
    // and that errno is returned.
    const QString tempPath =
        info.absolutePath() + QStringLiteral("/.%1.%2.tmp")
                                  .arg(info.fileName())
                                  .arg(QRandomGenerator::system()->generate64(), 0, 16);
    const int fd = ::open(QFile::encodeName(tempPath).constData(),
                          O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, ownerOnly ? 0600 : 0666);
    if (fd < 0) return {QString(), errno};
    struct stat existing {};
    // The mode is set again after creation because the umask may have narrowed the mode given to
    // open; only the target's permission bits are copied.
    if (ownerOnly)
        ::fchmod(fd, 0600);
    else if (::stat(QFile::encodeName(target).constData(), &existing) == 0)
        ::fchmod(fd, existing.st_mode & 0777);
    ::close(fd);
    return {tempPath, 0};
}

void syncPath(const QString& path, int flags) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace quillon::tablefile
