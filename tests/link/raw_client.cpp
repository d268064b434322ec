/*
 * Drives a TLS socket by hand so link tests can send bytes that no real manager would send.
 * connectTo has to succeed before any other call. After that, send and sendBytes write frames, and
 * read feeds received bytes into the FrameReader until a whole frame comes out. Every wait blocks
 * and is bounded, so no event loop is needed. pairAs and resourceAnswer each pair a send with a
 * read to play one protocol step, and return empty values when the expected answer does not come.
 */
#include "tests/link/raw_client.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QJsonArray>

namespace quillon::link::testing {

RawClient::RawClient() : identity_(loadOrCreateIdentity({})) {}

bool RawClient::connectTo(quint16 port) {
    // The TLS configuration is set before connecting, so the handshake presents this client's
    // identity.
    socket_.setSslConfiguration(linkTlsConfiguration(identity_));
    socket_.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
    // True only when the encrypted handshake finishes within 3 seconds.
    return socket_.waitForEncrypted(3000);
}

void RawClient::sendBytes(const QByteArray& bytes) {
    socket_.write(bytes);
    // Waits until the bytes are written, so they still go out when the client is destroyed or
    // waits for a close straight afterwards.
    socket_.waitForBytesWritten(3000);
}

std::optional<QJsonObject> RawClient::read(int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (std::optional<Frame> frame = reader_.next())
            return frame->kind == FrameKind::Control ? parseControl(frame->payload) : std::nullopt;
        // Frames already buffered are handed out before any wait. Every wait uses only what is
        // left of the single deadline, so bytes arriving in small pieces cannot stretch the
        // timeout.
        if (deadline.hasExpired() || !socket_.waitForReadyRead(int(deadline.remainingTime())))
            return std::nullopt;
        reader_.append(socket_.readAll());
    }
}

bool RawClient::waitClosed(int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (socket_.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        socket_.waitForReadyRead(int(deadline.remainingTime()));
        // The bytes are thrown away; reading them is what lets the socket notice that the peer has
        // closed.
        socket_.readAll();
    }
    return socket_.state() != QAbstractSocket::ConnectedState;
}

QByteArray RawClient::pairAs(const QString& id, const QString& profileId, int port) {
    send({{"type", "hello"}, {"version", 1}, {"id", id}, {"text", "Quillon"}, {"port", port}});
    const std::optional<QJsonObject> welcome = read();
    if (!welcome || welcome->value("type").toString() != "welcome") return {};
    send({{"type", "profiles"},
          {"profiles", QJsonArray{QJsonObject{{"id", profileId}, {"text", "QuillonApp1:raw"}}}}});
    // The welcome carries the token in base64. An empty result means no welcome arrived.
    return QByteArray::fromBase64(welcome->value("token").toString().toLatin1());
}

bool RawClient::openResource(const QString& fromId, const QByteArray& token,
                             const QString& profileId) {
    return resourceAnswer(fromId, token, profileId) == "ready";
}

QString RawClient::resourceAnswer(const QString& fromId, const QByteArray& token,
                                  const QString& profileId) {
    send({{"type", "resource-hello"},
          {"version", 1},
          {"from", fromId},
          {"token", QString::fromLatin1(token.toBase64())},
          {"profile", profileId},
          {"sender", "raw-profile"}});
    const std::optional<QJsonObject> answer = read();
    if (!answer) return {};
    const QString type = answer->value("type").toString();
    // A refusal is reported by its reason, any other answer by its type, so "ready" passes through
    // unchanged.
    return type == "refused" ? answer->value("reason").toString() : type;
}

}  // namespace quillon::link::testing
