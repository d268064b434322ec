#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <chrono>

#include "platform/link/connection.h"

namespace quillon::link {

// Accepted connections that have not yet said who they are. Each gets the time limit for its
// TLS handshake and first frame. The room is small, and a full room (or a full share of one
// source address) sends its oldest guest away rather than the newcomer, so that silent
// connections cannot lock out a manager that is about to speak.
class WaitingRoom : public QObject {
    Q_OBJECT
public:
    static constexpr int kMostWaiting = 32;
    static constexpr int kMostPerAddress = 16;

    explicit WaitingRoom(std::chrono::milliseconds limit, QObject* parent = nullptr);

    // The room owns the connection until identified() hands it on.
    void admit(Connection* connection);
    void clear();
    int size() const { return int(guests_.size()); }

signals:
    void identified(quillon::link::Connection* connection, const quillon::link::Frame& first);

private:
    struct Guest {
        Connection* connection;
        QHostAddress address;
    };
    void makeRoomFor(const QHostAddress& address);
    void leave(Connection* connection);

    std::chrono::milliseconds limit_;
    QList<Guest> guests_;
};

}  // namespace quillon::link
