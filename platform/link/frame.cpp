#include "platform/link/frame.h"

#include <QJsonDocument>
#include <QtEndian>

namespace quillon::link {

namespace {

QByteArray encode(FrameKind kind, const QByteArray& payload) {
    QByteArray frame(kFrameHeaderBytes, Qt::Uninitialized);
    frame[0] = char(kind);
    qToBigEndian<quint32>(quint32(payload.size()), frame.data() + 1);
    frame += payload;
    return frame;
}

qsizetype limitOf(quint8 kind) {
    switch (FrameKind(kind)) {
        case FrameKind::Control:
            return kMaxControlBytes;
        case FrameKind::Data:
            return kMaxChunkBytes;
    }
    return -1;
}

}  // namespace

QByteArray encodeControl(const QJsonObject& message) {
    return encode(FrameKind::Control, QJsonDocument(message).toJson(QJsonDocument::Compact));
}

QByteArray encodeData(const QByteArray& chunk) { return encode(FrameKind::Data, chunk); }

std::optional<QJsonObject> parseControl(const QByteArray& payload) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(payload, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    QJsonObject message = document.object();
    if (!message.value(QLatin1String("type")).isString()) return std::nullopt;
    return message;
}

void FrameReader::append(const QByteArray& bytes) {
    if (!broken_) buffer_ += bytes;
}

std::optional<Frame> FrameReader::next() {
    if (broken_ || buffer_.size() < kFrameHeaderBytes) return std::nullopt;
    const auto kind = quint8(buffer_[0]);
    const quint32 length = qFromBigEndian<quint32>(buffer_.constData() + 1);
    const qsizetype limit = limitOf(kind);
    if (limit < 0 || length > quint32(limit)) {
        broken_ = true;
        buffer_.clear();
        return std::nullopt;
    }
    if (buffer_.size() < kFrameHeaderBytes + qsizetype(length)) return std::nullopt;
    Frame frame{FrameKind(kind), buffer_.mid(kFrameHeaderBytes, length)};
    buffer_.remove(0, kFrameHeaderBytes + length);
    return frame;
}

}  // namespace quillon::link
