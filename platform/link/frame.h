#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <optional>

namespace quillon::link {

// Every TCP byte of the link is a frame: one kind byte, a 4-byte big-endian payload length and
// the payload. Control frames hold one JSON object with a "type"; data frames hold raw bytes.
enum class FrameKind : quint8 { Control = 1, Data = 2 };

inline constexpr qsizetype kFrameHeaderBytes = 5;
inline constexpr qsizetype kMaxControlBytes = 16 * 1024;
inline constexpr qsizetype kMaxChunkBytes = 64 * 1024;

struct Frame {
    FrameKind kind = FrameKind::Control;
    QByteArray payload;
};

QByteArray encodeControl(const QJsonObject& message);
QByteArray encodeData(const QByteArray& chunk);

// A control payload that is a JSON object with a string "type", or nothing.
std::optional<QJsonObject> parseControl(const QByteArray& payload);

// Cuts a byte stream into frames. A frame of unknown kind or over its size limit breaks the
// reader for good: the connection carrying it is to be closed.
class FrameReader {
public:
    void append(const QByteArray& bytes);
    std::optional<Frame> next();
    bool broken() const { return broken_; }

private:
    QByteArray buffer_;
    qsizetype consumed_ = 0;
    bool broken_ = false;
};

}  // namespace quillon::link
