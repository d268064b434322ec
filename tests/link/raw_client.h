#pragma once

#include <QJsonObject>
#include <QTcpSocket>
#include <optional>

#include "platform/link/frame.h"

namespace quillon::link::testing {

// A hand-driven TCP client of the link protocol, for traffic no real manager would send.
class RawClient {
public:
    bool connectTo(quint16 port);
    void sendBytes(const QByteArray& bytes);
    void send(const QJsonObject& message) { sendBytes(encodeControl(message)); }
    // The next control message, or nothing when none comes in time.
    std::optional<QJsonObject> read(int timeoutMs = 3000);
    // True once the other side has closed the connection.
    bool waitClosed(int timeoutMs = 3000);

    // Pairs with a manager that demands no password as manager `id` offering one profile;
    // returns the token of the pairing.
    QByteArray pairAs(const QString& id, const QString& profileId);
    // Opens a resource connection to `profileId` with the pairing's token.
    bool openResource(const QString& fromId, const QByteArray& token, const QString& profileId);

private:
    QTcpSocket socket_;
    FrameReader reader_;
};

}  // namespace quillon::link::testing
