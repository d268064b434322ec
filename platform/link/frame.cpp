/*
 * Turns JSON control messages and raw data chunks into frames (one kind byte, a 4-byte big-endian
 * payload length, then the payload), and cuts a received byte stream back into such frames. Both
 * encoders share one header writer. FrameReader keeps one buffer plus an offset of bytes already
 * handed out: append() adds bytes, and next() returns a frame once all of it is present. A header
 * with a bad kind or length clears the buffer and marks the reader broken, after which both calls
 * do nothing. parseControl() is what callers run on a control frame's payload.
 */
#include "platform/link/frame.h"

#include <QJsonDocument>
#include <QtEndian>

namespace quillon::link {

namespace {

// The header is written in place over an uninitialized 5-byte array; a 3-byte payload gives an
// 8-byte frame whose length bytes are 00 00 00 03.
QByteArray encode(FrameKind kind, const QByteArray& payload) {
    QByteArray frame(kFrameHeaderBytes, Qt::Uninitialized);
    frame[0] = char(kind);
    qToBigEndian<quint32>(quint32(payload.size()), frame.data() + 1);
    frame += payload;
    return frame;
}

// A kind byte outside the enum, such as 3, matches no case and gives -1, which next() treats like
// an oversized frame.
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
    // Callers can count on every message returned here having a string "type".
    if (!message.value(QLatin1String("type")).isString()) return std::nullopt;
    return message;
}

void FrameReader::append(const QByteArray& bytes) {
    if (broken_) return;
    // What was read is dropped only now and then, so a large read costs no copy per frame.
    if (consumed_ > 0 && consumed_ >= buffer_.size() / 2) {
        buffer_.remove(0, consumed_);
        consumed_ = 0;
    }
    buffer_ += bytes;
}

std::optional<Frame> FrameReader::next() {
    const qsizetype available = buffer_.size() - consumed_;
    if (broken_ || available < kFrameHeaderBytes) return std::nullopt;
    const char* start = buffer_.constData() + consumed_;
    const auto kind = quint8(start[0]);
    const quint32 length = qFromBigEndian<quint32>(start + 1);
    const qsizetype limit = limitOf(kind);
    // The length is checked before any payload is awaited, so a header claiming 20000 control
    // bytes (limit 16384) breaks the reader at once instead of making it buffer.
    if (limit < 0 || length > quint32(limit)) {
        broken_ = true;
        buffer_.clear();
        consumed_ = 0;
        return std::nullopt;
    }
    // With 8 bytes available and a length of 10, 15 are needed: nothing is consumed, and the same
    // header is read again on the next call.
    if (available < kFrameHeaderBytes + qsizetype(length)) return std::nullopt;
    Frame frame{FrameKind(kind), buffer_.mid(consumed_ + kFrameHeaderBytes, length)};
    consumed_ += kFrameHeaderBytes + length;
    // Once every buffered byte has been handed out, the buffer is emptied so it does not keep
    // growing.
    if (consumed_ == buffer_.size()) {
        buffer_.clear();
        consumed_ = 0;
    }
    return frame;
}

}  // namespace quillon::link
