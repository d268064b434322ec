#pragma once

#include <QHostAddress>
#include <QJsonObject>
#include <QTcpSocket>
#include <chrono>
#include <optional>

#include "platform/link/frame.h"

namespace quillon::link {

// One resource connection driven from the caller's thread without an event loop: every step
// blocks for at most the time limit, and nothing else of the program runs meanwhile.
class OutgoingResource {
public:
    explicit OutgoingResource(std::chrono::milliseconds limit);

    // Connects and sends the resource hello; true once the remote is ready.
    bool open(const QHostAddress& address, quint16 port, const QJsonObject& hello);
    // Still connected, and the remote has neither closed nor said anything since "ready".
    bool isUsable();
    // Sends the one resource of this connection and waits for its acknowledgement.
    bool send(const QString& description, const QByteArray& data);
    void close();

private:
    std::optional<QJsonObject> readControl();
    bool writeAll(const QByteArray& bytes);

    int limitMs_;
    QTcpSocket socket_;
    FrameReader reader_;
};

}  // namespace quillon::link
