#include "tests/link/raw_client.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QJsonArray>

namespace quillon::link::testing {

bool RawClient::connectTo(quint16 port) {
    socket_.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    return socket_.waitForConnected(3000);
}

void RawClient::sendBytes(const QByteArray& bytes) {
    socket_.write(bytes);
    socket_.waitForBytesWritten(3000);
}

std::optional<QJsonObject> RawClient::read(int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (std::optional<Frame> frame = reader_.next())
            return frame->kind == FrameKind::Control ? parseControl(frame->payload) : std::nullopt;
        if (deadline.hasExpired() || !socket_.waitForReadyRead(int(deadline.remainingTime())))
            return std::nullopt;
        reader_.append(socket_.readAll());
    }
}

bool RawClient::waitClosed(int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (socket_.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        socket_.waitForReadyRead(int(deadline.remainingTime()));
        socket_.readAll();
    }
    return socket_.state() != QAbstractSocket::ConnectedState;
}

QByteArray RawClient::pairAs(const QString& id, const QString& profileId) {
    send({{"type", "hello"}, {"version", 1}, {"id", id}, {"text", "Quillon"}, {"port", 1}});
    const std::optional<QJsonObject> welcome = read();
    if (!welcome || welcome->value("type").toString() != "welcome") return {};
    send({{"type", "profiles"},
          {"profiles", QJsonArray{QJsonObject{{"id", profileId}, {"text", "QuillonApp1:raw"}}}}});
    return QByteArray::fromBase64(welcome->value("token").toString().toLatin1());
}

bool RawClient::openResource(const QString& fromId, const QByteArray& token,
                             const QString& profileId) {
    send({{"type", "resource-hello"},
          {"version", 1},
          {"from", fromId},
          {"token", QString::fromLatin1(token.toBase64())},
          {"profile", profileId},
          {"sender", "raw-profile"}});
    const std::optional<QJsonObject> answer = read();
    return answer && answer->value("type").toString() == "ready";
}

}  // namespace quillon::link::testing
