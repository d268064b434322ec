/*
 * Holds accepted connections until their first frame arrives. Each gets a single-shot timer,
 * parented to the connection, that aborts it at the time limit. The first frame stops the timer,
 * takes the connection out of the room, removes this room as its parent and hands it on through
 * identified(). A connection that closes first is removed and deleted. makeRoomFor runs before
 * every admission, so the room's limits hold once the newcomer is added.
 */
#include "platform/link/waiting_room.h"

#include <QTimer>

namespace quillon::link {

WaitingRoom::WaitingRoom(std::chrono::milliseconds limit, QObject* parent)
    : QObject(parent), limit_(limit) {}

void WaitingRoom::admit(Connection* connection) {
    const QHostAddress address = connection->peerAddress();
    makeRoomFor(address);
    connection->setParent(this);
    guests_.append({connection, address});
    auto* deadline = new QTimer(connection);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, connection, &Connection::abort);
    deadline->start(limit_);
    connect(connection, &Connection::frameReceived, this,
            [this, connection, deadline](const Frame& first) {
                deadline->stop();
                deadline->deleteLater();
                // leave() also cuts this room's connections to the connection, so neither lambda
                // runs again after the hand-over.
                leave(connection);
                connection->setParent(nullptr);
                emit identified(connection, first);
            });
    connect(connection, &Connection::closed, this, [this, connection] {
        leave(connection);
        connection->deleteLater();
    });
}

void WaitingRoom::clear() {
    // The loop walks a copy, since an abort may reach leave() through closed and change guests_
    // during the loop.
    const QList<Guest> guests = guests_;
    for (const Guest& guest : guests) guest.connection->abort();
    guests_.clear();
}

void WaitingRoom::makeRoomFor(const QHostAddress& address) {
    int fromAddress = 0;
    Connection* oldestFromAddress = nullptr;
    // guests_ is kept in arrival order, so the first match for the address is the oldest guest
    // from it.
    for (const Guest& guest : std::as_const(guests_)) {
        if (guest.address != address) continue;
        if (!oldestFromAddress) oldestFromAddress = guest.connection;
        ++fromAddress;
    }
    // For example, a 17th guest from one address aborts the oldest of the 16 already there.
    // Otherwise, a 33rd guest overall aborts the oldest guest in the room.
    if (fromAddress >= kMostPerAddress)
        oldestFromAddress->abort();
    else if (guests_.size() >= kMostWaiting)
        guests_.first().connection->abort();
}

void WaitingRoom::leave(Connection* connection) {
    disconnect(connection, nullptr, this, nullptr);
    guests_.removeIf([&](const Guest& guest) { return guest.connection == connection; });
}

}  // namespace quillon::link
