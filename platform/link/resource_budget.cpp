/*
 * Counts open resource connections per manager and in all, and the bytes held by resources, all
 * under one mutex. A manager has an entry only while it holds a connection, so zero counts do not
 * stay in the hash.
 */
#include "platform/link/resource_budget.h"

#include <QMutexLocker>

namespace quillon::link {

bool ResourceBudget::openConnection(const QString& managerId) {
    QMutexLocker lock(&mutex_);
    // operator[] inserts a zero count for a new manager; it is removed again below when the
    // connection is refused.
    int& ofManager = connections_[managerId];
    if (ofManager >= kMostPerManager || openConnections_ >= kMostInAll) {
        if (ofManager == 0) connections_.remove(managerId);
        return false;
    }
    ++ofManager;
    ++openConnections_;
    return true;
}

void ResourceBudget::closeConnection(const QString& managerId) {
    QMutexLocker lock(&mutex_);
    auto found = connections_.find(managerId);
    // Closing for a manager with no open connection does nothing, so an extra close cannot drive
    // the counts negative.
    if (found == connections_.end()) return;
    --openConnections_;
    if (--found.value() == 0) connections_.erase(found);
}

bool ResourceBudget::reserveBytes(qint64 bytes) {
    QMutexLocker lock(&mutex_);
    // Written as a subtraction so the sum cannot overflow. With 90 MiB in use, 6 MiB fits but 6
    // MiB plus one byte does not.
    if (bytes < 0 || bytes > kMostBytes - bytes_) return false;
    bytes_ += bytes;
    return true;
}

void ResourceBudget::releaseBytes(qint64 bytes) {
    QMutexLocker lock(&mutex_);
    // Clamped at zero, so releasing more than was reserved leaves nothing in use instead of a
    // negative count.
    bytes_ = std::max<qint64>(0, bytes_ - bytes);
}

qint64 ResourceBudget::bytesInUse() const {
    QMutexLocker lock(&mutex_);
    return bytes_;
}

}  // namespace quillon::link
