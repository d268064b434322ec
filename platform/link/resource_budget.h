#pragma once

#include <QHash>
#include <QMutex>
#include <QString>
#include <algorithm>

namespace quillon::link {

// Even an empty resource holds a little while it waits to be handled, so that a flood of
// them is bounded too.
inline qint64 budgetedBytes(qint64 size) { return std::max<qint64>(size, 4096); }

// What incoming resources may take at once: a few connections per paired manager, a few in
// all, and a byte budget for resources in flight plus those received but not yet handled.
// Connections are counted on the link's thread; bytes are given back wherever a resource is
// done with, so every member locks.
class ResourceBudget {
public:
    static constexpr int kMostPerManager = 2;
    static constexpr int kMostInAll = 8;
    static constexpr qint64 kMostBytes = 96 * 1024 * 1024;

    // False when the manager or the whole link has no connection to spare.
    bool openConnection(const QString& managerId);
    void closeConnection(const QString& managerId);
    // False when the bytes do not fit in what is left.
    bool reserveBytes(qint64 bytes);
    void releaseBytes(qint64 bytes);
    qint64 bytesInUse() const;

private:
    mutable QMutex mutex_;
    QHash<QString, int> connections_;
    int openConnections_ = 0;
    qint64 bytes_ = 0;
};

}  // namespace quillon::link
