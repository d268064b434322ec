#include "platform/link/outgoing_resource.h"

#include "platform/link/messages.h"

namespace quillon::link {

namespace {
// Writing pauses for the socket to drain beyond this much queued data.
constexpr qint64 kMostQueuedBytes = 1024 * 1024;
}  // namespace

OutgoingResource::OutgoingResource(std::chrono::milliseconds limit)
    : limitMs_(int(limit.count())) {}

bool OutgoingResource::open(const QHostAddress& address, quint16 port, const QJsonObject& hello) {
    socket_.connectToHost(address, port);
    if (!socket_.waitForConnected(limitMs_)) return false;
    if (!writeAll(encodeControl(hello))) return false;
    const std::optional<QJsonObject> answer = readControl();
    if (!answer || typeOf(*answer) != QLatin1String(message::kReady)) {
        close();
        return false;
    }
    return true;
}

bool OutgoingResource::isUsable() {
    if (socket_.state() != QAbstractSocket::ConnectedState) return false;
    if (socket_.bytesAvailable() == 0) socket_.waitForReadyRead(0);
    return socket_.state() == QAbstractSocket::ConnectedState && socket_.bytesAvailable() == 0;
}

bool OutgoingResource::send(const QString& description, const QByteArray& data) {
    QJsonObject header = makeMessage(message::kResource);
    header[QStringLiteral("description")] = description;
    header[QStringLiteral("size")] = double(data.size());
    if (!writeAll(encodeControl(header))) return false;
    for (qsizetype offset = 0; offset < data.size(); offset += kMaxChunkBytes) {
        socket_.write(encodeData(data.mid(offset, kMaxChunkBytes)));
        while (socket_.bytesToWrite() > kMostQueuedBytes)
            if (!socket_.waitForBytesWritten(limitMs_)) return false;
    }
    if (!writeAll({})) return false;
    const std::optional<QJsonObject> receipt = readControl();
    const bool whole = receipt && typeOf(*receipt) == QLatin1String(message::kReceived) &&
                       receipt->value(QLatin1String("size")).toDouble(-1) == double(data.size());
    close();
    return whole;
}

void OutgoingResource::close() {
    if (socket_.state() == QAbstractSocket::UnconnectedState) return;
    socket_.disconnectFromHost();
    if (socket_.state() != QAbstractSocket::UnconnectedState) socket_.waitForDisconnected(limitMs_);
    socket_.abort();
}

std::optional<QJsonObject> OutgoingResource::readControl() {
    for (;;) {
        if (std::optional<Frame> frame = reader_.next()) {
            if (frame->kind != FrameKind::Control) return std::nullopt;
            return parseControl(frame->payload);
        }
        if (reader_.broken() || !socket_.waitForReadyRead(limitMs_)) return std::nullopt;
        reader_.append(socket_.readAll());
    }
}

bool OutgoingResource::writeAll(const QByteArray& bytes) {
    if (!bytes.isEmpty()) socket_.write(bytes);
    while (socket_.bytesToWrite() > 0)
        if (!socket_.waitForBytesWritten(limitMs_)) return false;
    return true;
}

}  // namespace quillon::link
