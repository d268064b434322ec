/*
 * Sends one resource to a paired manager over a connection of its own, using blocking waitFor
 * calls, so it must run where blocking is allowed. open() connects, with TLS when a configuration
 * is given, checks that the peer certificate digest equals the expected key, sends the hello and
 * expects "ready". send() writes a header, then the data in frames of at most 64 KiB, then waits
 * for a "received" reply with the same size, and closes the connection either way. Each step uses
 * one deadline across all its waits, and reader_ collects the reply frames.
 */
#include "platform/link/outgoing_resource.h"

#include "platform/link/messages.h"
#include "platform/link/tls_identity.h"

namespace quillon::link {

namespace {
// Writing pauses for the socket to drain beyond this much queued data.
constexpr qint64 kMostQueuedBytes = 1024 * 1024;

int remainingMs(const QDeadlineTimer& deadline) {
    // A negative remaining time becomes 0, so the waits return at once instead of receiving a
    // negative timeout.
    return int(std::max<qint64>(0, deadline.remainingTime()));
}
}  // namespace

OutgoingResource::OutgoingResource(const LinkSettings& settings,
                                   std::optional<QSslConfiguration> tls)
    : settings_(settings), tls_(std::move(tls)) {}

bool OutgoingResource::open(const QHostAddress& address, quint16 port, const QByteArray& remoteKey,
                            const QJsonObject& hello) {
    const QDeadlineTimer deadline(settings_.operationTimeout);
    if (!connect(address, port, deadline) ||
        certificateDigest(socket_.peerCertificate()) != remoteKey ||
        !writeAll(encodeControl(hello), deadline)) {
        socket_.abort();
        return false;
    }
    const std::optional<QJsonObject> answer = readControl(deadline);
    if (!answer || typeOf(*answer) != QLatin1String(message::kReady)) {
        close();
        return false;
    }
    return true;
}

bool OutgoingResource::connect(const QHostAddress& address, quint16 port,
                               const QDeadlineTimer& deadline) {
    if (!tls_) {
        socket_.connectToHost(address, port);
        return socket_.waitForConnected(remainingMs(deadline));
    }
    socket_.setSslConfiguration(*tls_);
    socket_.connectToHostEncrypted(address.toString(), port);
    return socket_.waitForConnected(remainingMs(deadline)) &&
           socket_.waitForEncrypted(remainingMs(deadline));
}

bool OutgoingResource::isUsable() {
    if (socket_.state() != QAbstractSocket::ConnectedState) return false;
    // A zero wait lets a pending close or unexpected data show up. The connection counts as usable
    // only when it is still connected and nothing unread has arrived.
    if (socket_.bytesAvailable() == 0) socket_.waitForReadyRead(0);
    return socket_.state() == QAbstractSocket::ConnectedState && socket_.bytesAvailable() == 0;
}

bool OutgoingResource::send(const QString& description, const QByteArray& data) {
    // The extra time grows with the size: 3 MiB adds three allowances, 512 KiB half of one (with
    // integer division).
    const auto allowance = settings_.sendAllowancePerMiB * data.size() / (1024 * 1024);
    const QDeadlineTimer deadline(settings_.operationTimeout + allowance);
    QJsonObject header = makeMessage(message::kResource);
    header[QStringLiteral("description")] = description;
    header[QStringLiteral("size")] = double(data.size());
    bool whole = writeAll(encodeControl(header), deadline);
    for (qsizetype offset = 0; whole && offset < data.size(); offset += kMaxChunkBytes) {
        // Queued writes are drained whenever more than 1 MiB waits, so at most that plus one chunk
        // is buffered.
        socket_.write(encodeData(data.mid(offset, kMaxChunkBytes)));
        while (whole && socket_.bytesToWrite() > kMostQueuedBytes)
            whole = socket_.waitForBytesWritten(remainingMs(deadline));
    }
    // Empty bytes make writeAll only wait for the queue to drain.
    if (whole && writeAll({}, deadline)) {
        const std::optional<QJsonObject> receipt = readControl(deadline);
        whole = receipt && typeOf(*receipt) == QLatin1String(message::kReceived) &&
                receipt->value(QLatin1String("size")).toDouble(-1) == double(data.size());
    } else {
        whole = false;
    }
    close();
    return whole;
}

void OutgoingResource::close() {
    if (socket_.state() == QAbstractSocket::UnconnectedState) return;
    const QDeadlineTimer deadline(settings_.operationTimeout);
    socket_.disconnectFromHost();
    if (socket_.state() != QAbstractSocket::UnconnectedState)
        socket_.waitForDisconnected(remainingMs(deadline));
    // Aborting afterwards leaves the socket unconnected even if the graceful disconnect timed out.
    socket_.abort();
}

std::optional<QJsonObject> OutgoingResource::readControl(const QDeadlineTimer& deadline) {
    for (;;) {
        if (std::optional<Frame> frame = reader_.next()) {
            // A data frame where a reply was expected counts as no reply.
            if (frame->kind != FrameKind::Control) return std::nullopt;
            return parseControl(frame->payload);
        }
        // A broken reader will never yield another frame, so waiting stops.
        if (reader_.broken() || deadline.hasExpired() ||
            !socket_.waitForReadyRead(remainingMs(deadline)))
            return std::nullopt;
        reader_.append(socket_.readAll());
    }
}

bool OutgoingResource::writeAll(const QByteArray& bytes, const QDeadlineTimer& deadline) {
    if (!bytes.isEmpty()) socket_.write(bytes);
    while (socket_.bytesToWrite() > 0)
        if (deadline.hasExpired() || !socket_.waitForBytesWritten(remainingMs(deadline)))
            return false;
    return true;
}

}  // namespace quillon::link
