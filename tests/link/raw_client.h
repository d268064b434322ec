#pragma once

#include <QJsonObject>
#include <QSslSocket>
#include <optional>

#include "platform/link/frame.h"
#include "platform/link/tls_identity.h"

namespace quillon::link::testing {

// A hand-driven client of the link protocol, for traffic no real manager would send. It
// speaks TLS with a key of its own unless given another client's identity.
class RawClient {
public:
    RawClient();
    explicit RawClient(TlsIdentity identity) : identity_(std::move(identity)) {}

    bool connectTo(quint16 port);
    const TlsIdentity& identity() const { return identity_; }
    void sendBytes(const QByteArray& bytes);
    void send(const QJsonObject& message) { sendBytes(encodeControl(message)); }
    // The next control message, or nothing when none comes in time.
    std::optional<QJsonObject> read(int timeoutMs = 3000);
    // True once the other side has closed the connection.
    bool waitClosed(int timeoutMs = 3000);

    // Pairs with a manager that demands no password as manager `id` offering one profile;
    // returns the token of the pairing.
    QByteArray pairAs(const QString& id, const QString& profileId, int port = 1);
    // Opens a resource connection to `profileId` with the pairing's token.
    bool openResource(const QString& fromId, const QByteArray& token, const QString& profileId);
    // The same, returning "ready", the reason of a refusal, or nothing when no answer came.
    QString resourceAnswer(const QString& fromId, const QByteArray& token,
                           const QString& profileId);

private:
    TlsIdentity identity_;
    QSslSocket socket_;
    FrameReader reader_;
};

}  // namespace quillon::link::testing
