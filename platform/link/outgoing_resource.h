#pragma once

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QJsonObject>
#include <QSslConfiguration>
#include <QSslSocket>
#include <optional>

#include "platform/link/frame.h"
#include "platform/link/settings.h"

namespace quillon::link {

// One resource connection driven from the caller's thread without an event loop. Every step
// has one deadline of its own, which no amount of dribbled bytes extends: opening and closing
// the time limit, sending the limit plus an allowance for the size. Nothing else of the
// program runs meanwhile.
class OutgoingResource {
public:
    OutgoingResource(const LinkSettings& settings, std::optional<QSslConfiguration> tls);

    // Connects, checks that the remote shows the key it paired with and sends the resource
    // hello; true once the remote is ready.
    bool open(const QHostAddress& address, quint16 port, const QByteArray& remoteKey,
              const QJsonObject& hello);
    // Still connected, and the remote has neither closed nor said anything since "ready".
    bool isUsable();
    // Sends the one resource of this connection and waits for its acknowledgement.
    bool send(const QString& description, const QByteArray& data);
    void close();

private:
    std::optional<QJsonObject> readControl(const QDeadlineTimer& deadline);
    bool writeAll(const QByteArray& bytes, const QDeadlineTimer& deadline);
    bool connect(const QHostAddress& address, quint16 port, const QDeadlineTimer& deadline);

    LinkSettings settings_;
    std::optional<QSslConfiguration> tls_;
    QSslSocket socket_;
    FrameReader reader_;
};

}  // namespace quillon::link
