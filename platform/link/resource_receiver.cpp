/*
 * Receives one resource over one connection. The constructor takes the connection and starts the
 * time limit, and onFrame expects a control header first, then data frames. complete or drop ends
 * the receiver, and done_ makes sure only one of them runs. The destructor gives the budget back
 * only when neither ran. Bytes reserved at the header are released by drop but stay taken after
 * complete.
 */
#include "platform/link/resource_receiver.h"

#include <QJsonValue>

#include "platform/link/messages.h"

namespace quillon::link {

ResourceReceiver::ResourceReceiver(std::shared_ptr<LinkState> state, Connection* connection,
                                   QString targetProfileId, ReceivedResource sender,
                                   std::chrono::milliseconds limit, QObject* parent)
    : QObject(parent),
      state_(std::move(state)),
      connection_(connection),
      targetProfileId_(std::move(targetProfileId)),
      resource_(std::move(sender)) {
    // Parented so the connection is deleted with the receiver unless complete hands it off first.
    connection_->setParent(this);
    connect(connection_, &Connection::frameReceived, this, &ResourceReceiver::onFrame);
    // A remote close before completion is handled like any other failure.
    connect(connection_, &Connection::closed, this, &ResourceReceiver::drop);
    // One limit for the whole resource: frames, empty or not, do not extend it.
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, &ResourceReceiver::drop);
    deadline_.start(limit);
}

ResourceReceiver::~ResourceReceiver() {
    if (!done_) state_->budget().releaseBytes(reservedBytes_);
    if (!done_) state_->budget().closeConnection(resource_.senderManagerId);
}

void ResourceReceiver::onFrame(const Frame& frame) {
    if (done_) return;
    // expectedBytes_ stays -1 until a header is accepted, so the first frame must be the header.
    if (expectedBytes_ < 0) {
        if (!takeHeader(frame)) {
            drop();
            return;
        }
    } else if (frame.kind == FrameKind::Data &&
               resource_.data.size() + frame.payload.size() <= expectedBytes_) {
        // Only data frames that keep the total within the announced size are appended. One byte
        // too many, or a second control frame, drops the connection.
        resource_.data += frame.payload;
    } else {
        drop();
        return;
    }
    // Also reached right after the header, so a size of zero completes at once without any data
    // frame.
    if (resource_.data.size() == expectedBytes_) complete();
}

bool ResourceReceiver::takeHeader(const Frame& frame) {
    if (frame.kind != FrameKind::Control) return false;
    const std::optional<QJsonObject> header = parseControl(frame.payload);
    if (!header || typeOf(*header) != QLatin1String(message::kResource)) return false;
    const QJsonValue description = header->value(QLatin1String("description"));
    const QJsonValue size = header->value(QLatin1String("size"));
    // The description is limited in UTF-8 bytes, not in characters.
    if (!description.isString() || description.toString().toUtf8().size() > kMaxDescriptionBytes ||
        !size.isDouble())
        return false;
    const double bytes = size.toDouble();
    // Rejects negative sizes, sizes over the limit and fractions: 10.5 fails because qint64(10.5)
    // is 10.
    if (bytes < 0 || bytes > double(kMaxResourceBytes) || bytes != double(qint64(bytes)))
        return false;
    // The buffer grows as bytes arrive; the budget holds the announced size meanwhile.
    if (!state_->budget().reserveBytes(budgetedBytes(qint64(bytes)))) {
        QJsonObject refused = makeMessage(message::kRefused);
        refused[QStringLiteral("reason")] = QStringLiteral("busy");
        connection_->sendControl(refused);
        // Makes drop close the connection quietly rather than abort it.
        busy_ = true;
        return false;
    }
    // Stored so that drop or the destructor releases exactly what was taken.
    reservedBytes_ = budgetedBytes(qint64(bytes));
    resource_.hint = description.toString();
    expectedBytes_ = qint64(bytes);
    return true;
}

void ResourceReceiver::complete() {
    done_ = true;
    // The connection slot is given back now; the bytes stay reserved for whoever handles the
    // delivered resource.
    state_->budget().closeConnection(resource_.senderManagerId);
    deadline_.stop();
    // Handed on before the acknowledgement, so a sender that has its receipt knows the
    // resource is already queued for delivery. Its bytes stay taken until it is handled.
    emit completed(targetProfileId_, resource_);
    QJsonObject receipt = makeMessage(message::kReceived);
    receipt[QStringLiteral("size")] = double(expectedBytes_);
    connection_->sendControl(receipt);
    // Unparented before the quiet close, so deleting the receiver does not take the connection
    // with it.
    connection_->setParent(nullptr);
    connection_->closeQuietly();
    deleteLater();
}

void ResourceReceiver::drop() {
    if (done_) return;
    deadline_.stop();
    // Cut off first, so no closed signal or further frame reaches this receiver while it ends.
    disconnect(connection_, nullptr, this, nullptr);
    if (busy_) {
        // The refusal still reaches the sender.
        connection_->setParent(nullptr);
        connection_->closeQuietly();
    } else {
        // Any other failure ends the connection abruptly.
        connection_->abort();
    }
    // Releases zero when no header was accepted.
    state_->budget().releaseBytes(reservedBytes_);
    state_->budget().closeConnection(resource_.senderManagerId);
    done_ = true;
    deleteLater();
}

}  // namespace quillon::link
