#include "tables/table_copy.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>

#include "tables/sqlite_handle.h"
#include "tables/temporary_file.h"

namespace quillon::tablecopy {

namespace {

using sqlite::Connection;
using sqlite::SqliteFailure;
using tablefile::createTemporaryBeside;
using tablefile::syncPath;
using tablefile::TemporaryFile;

class CopyFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void failCopy(const QString& path, const QString& reason) {
    throw TableError(QStringLiteral("Cannot write the table file \"%1\": %2")
                         .arg(QDir::toNativeSeparators(path), reason));
}

QString createTemporaryFile(const TableSchema& schema, const QString& target) {
    const TemporaryFile created = createTemporaryBeside(target, schema.ownerOnly);
    if (created.path.isEmpty())
        failCopy(target, QString::fromLocal8Bit(std::strerror(created.error)));
    return created.path;
}

// Copies the bytes in the kernel where it can, else through a buffer. With `writeBack` the
// disk starts writing each copied stretch at once, so the sync that follows waits for little.
void copyBytes(int from, int to, bool writeBack) {
    const size_t stretch = writeBack ? size_t(8) << 20 : size_t(1) << 30;
    for (off_t done = 0;;) {
        const ssize_t copied = ::copy_file_range(from, nullptr, to, nullptr, stretch, 0);
        if (copied == 0) return;
        if (copied > 0) {
            if (writeBack) ::sync_file_range(to, done, copied, SYNC_FILE_RANGE_WRITE);
            done += copied;
            continue;
        }
        if (errno == EINTR) continue;
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)
            throw CopyFailure(std::strerror(errno));
        break;
    }
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got == 0) return;
        if (got < 0) {
            if (errno == EINTR) continue;
            throw CopyFailure(std::strerror(errno));
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(to, buffer + done, size_t(got - done));
            if (put < 0 && errno != EINTR) throw CopyFailure(std::strerror(errno));
            if (put > 0) done += put;
        }
    }
}

struct CloseFd {
    int fd;
    ~CloseFd() {
        if (fd >= 0) ::close(fd);
    }
};

// A live source's pages are copied while a read transaction holds SQLite's shared lock on it:
// no writer can change the file meanwhile, and a journal left by a cut-short save is never
// copied as if it were settled (the read-only connection refuses such a file). A checked
// source is not opened by SQLite at all.
void copyDatabase(const QString& from, const QString& tempPath, Source source, bool writeBack) {
    CloseFd target{::open(QFile::encodeName(tempPath).constData(), O_WRONLY | O_CLOEXEC)};
    if (target.fd < 0) throw CopyFailure(std::strerror(errno));
    // Closed only after SQLite let go of its locks: closing any descriptor of the file drops
    // every lock this process holds on it.
    CloseFd bytes{::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC)};
    if (bytes.fd < 0) throw CopyFailure(std::strerror(errno));
    if (source == Source::Checked) {
        copyBytes(bytes.fd, target.fd, writeBack);
        return;
    }
    Connection reading(from, SQLITE_OPEN_READONLY);
    reading.exec("BEGIN; SELECT count(*) FROM sqlite_master");
    copyBytes(bytes.fd, target.fd, writeBack);
    reading.exec("COMMIT");
}

void giveNewGeneration(const QString& tempPath) {
    Connection copy(tempPath, SQLITE_OPEN_READWRITE);
    // Nothing reads the copy before it is synced and renamed: no journal needed.
    copy.exec("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF");
    const QByteArray generation =
        QByteArray::number(qint64(QRandomGenerator::system()->generate64() >> 1));
    try {
        copy.exec("UPDATE QuillonMeta SET Value = " + generation + " WHERE Name = 'Generation'");
    } catch (const SqliteFailure&) {
        // A file without the metadata table simply keeps having none.
    }
}

}  // namespace

void copyTableFile(const TableSchema& schema, const QString& from, const QString& to, Source source,
                   Durability durability) {
    const QString tempPath = createTemporaryFile(schema, to);
    try {
        copyDatabase(from, tempPath, source, durability == Durability::Synced);
        giveNewGeneration(tempPath);
        if (durability == Durability::Synced) syncPath(tempPath, O_RDONLY);
        // A journal beside the replaced file belongs to it, never to the copy.
        QFile::remove(to + QStringLiteral("-journal"));
        if (::rename(QFile::encodeName(tempPath).constData(), QFile::encodeName(to).constData()) !=
            0)
            failCopy(to, QString::fromLocal8Bit(std::strerror(errno)));
        if (durability == Durability::Synced)
            syncPath(QFileInfo(to).absolutePath(), O_RDONLY | O_DIRECTORY);
    } catch (const CopyFailure& failure) {
        QFile::remove(tempPath);
        failCopy(to, QString::fromUtf8(failure.what()));
    } catch (const SqliteFailure& failure) {
        QFile::remove(tempPath);
        failCopy(to, QString::fromUtf8(failure.what()));
    } catch (...) {
        QFile::remove(tempPath);
        throw;
    }
}

}  // namespace quillon::tablecopy
