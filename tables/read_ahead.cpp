/*
 * Starts one worker per existing table file and records it in a lock-guarded map keyed by absolute
 * path, together with the schema and the file's identity at start. takeReadAhead removes a file's
 * entry and waits for its worker. It hands over the rows only when the schema's fields match and
 * the file's identity is unchanged. The destructor removes entries nobody took; their futures are
 * released after the lock, which waits for the workers. An optional pre-check on empty fields
 * answers holdsRowWithEmpty before the full read.
 */
#include "tables/read_ahead.h"

#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <future>
#include <map>
#include <mutex>

namespace quillon {

namespace {

// What tells a file apart from the one read earlier: a save renames a new file into place.
struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified = {};

    // Equal only when device, inode, size and both parts of the modification time match.
    bool operator==(const Identity& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

std::optional<Identity> identityOf(const QString& path) {
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return std::nullopt;
    return Identity{info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

// Rows read for one schema serve a table of the same fields only.
bool sameFields(const TableSchema& a, const TableSchema& b) {
    // Field names and types are compared in order; a different stem or ownerOnly also rules the
    // rows out.
    if (a.stem != b.stem || a.ownerOnly != b.ownerOnly || a.fields.size() != b.fields.size())
        return false;
    for (qsizetype pos = 0; pos < a.fields.size(); ++pos) {
        if (a.fields[pos].name != b.fields[pos].name || a.fields[pos].type != b.fields[pos].type)
            return false;
    }
    return true;
}

struct Pending {
    TableSchema schema;
    Identity identity;
    std::future<std::optional<tablefile::Contents>> contents;  // nothing when not read
};

std::mutex pendingLock;
std::map<QString, Pending>& pending() {
    static std::map<QString, Pending> files;
    return files;
}

// Relative and absolute spellings of the same path share one entry.
QString keyOf(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

// The file's rows, and their key order when the file names one.
tablefile::Contents readInKeyOrder(const ReadAheadFile& file, const QString& path) {
    tablefile::Contents contents = tablefile::read(*file.schema, path);
    if (file.indexFieldNames.isEmpty()) return contents;
    // keyFieldPositions may throw TableError; the exception reaches the future, and takeReadAhead
    // then gives nothing.
    KeyOrder order{keyFieldPositions(*file.schema, file.indexFieldNames), {}};
    order.rows.reserve(contents.rows.size());
    // The order holds raw pointers to records that contents.rows still owns; both are moved out
    // together.
    for (const auto& record : contents.rows) order.rows.push_back(record.get());
    sortByKeys(*file.schema, order.keyFields, order.rows);
    contents.order = std::move(order);
    return contents;
}

}  // namespace

TableReadAhead::TableReadAhead(const std::vector<ReadAheadFile>& files, const QString& folder) {
    const std::lock_guard lock(pendingLock);
    for (const ReadAheadFile& file : files) {
        const QString path = keyOf(QDir(folder).filePath(file.schema->stem + ".cds"));
        const std::optional<Identity> identity = identityOf(path);
        if (!identity) continue;  // nothing to read: opening it reports as ever
        std::shared_ptr<std::promise<bool>> holdsRow;  // asked first, when fields are named
        if (!file.onlyWithEmpty.isEmpty()) {
            holdsRow = std::make_shared<std::promise<bool>>();
            // The future is shared so that the const holdsRowWithEmpty may call get() more than
            // once.
            rowWithEmpty_.emplace(file.schema->stem, holdsRow->get_future().share());
        }
        auto contents = std::async(
            std::launch::async, [file, path, holdsRow]() -> std::optional<tablefile::Contents> {
                if (holdsRow) {
                    const bool holds = tablefile::mayHoldRowWithEmpty(
                        *file.schema, path, file.onlyWithEmpty.split(u';', Qt::SkipEmptyParts));
                    // This is set before the full read, so a caller waiting in holdsRowWithEmpty
                    // is answered early.
                    holdsRow->set_value(holds);
                    if (!holds) return std::nullopt;
                }
                return readInKeyOrder(file, path);
            });
        // A later read ahead of the same path replaces the earlier entry.
        pending().insert_or_assign(path, Pending{*file.schema, *identity, std::move(contents)});
        paths_ << path;
    }
}

bool TableReadAhead::holdsRowWithEmpty(const TableSchema& schema) const {
    const auto found = rowWithEmpty_.find(schema.stem);
    try {
        // A stem given no onlyWithEmpty fields has no entry and answers true.
        return found == rowWithEmpty_.end() || found->second.get();
    } catch (...) {
        return true;
    }
}

TableReadAhead::~TableReadAhead() {
    std::vector<Pending> untaken;  // dropped once the lock is given back: waits for the workers
    const std::lock_guard lock(pendingLock);
    for (const QString& path : paths_) {
        const auto found = pending().find(path);
        if (found == pending().end()) continue;
        untaken.push_back(std::move(found->second));
        pending().erase(found);
    }
}

namespace tablefile {

std::optional<Contents> takeReadAhead(const TableSchema& schema, const QString& path) {
    Pending taken;
    {
        const std::lock_guard lock(pendingLock);
        const auto found = pending().find(keyOf(path));
        // An entry read for other fields is left in place for the destructor to drop.
        if (found == pending().end() || !sameFields(found->second.schema, schema))
            return std::nullopt;
        taken = std::move(found->second);
        pending().erase(found);
    }
    try {
        std::optional<Contents> contents = taken.contents.get();
        // The file is checked again after the read: one renamed into place, changed or removed in
        // the meantime discards the rows, and the caller reads it the usual way.
        if (identityOf(path) != taken.identity) return std::nullopt;
        return contents;
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace tablefile

}  // namespace quillon
