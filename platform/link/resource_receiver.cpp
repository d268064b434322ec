#include "platform/link/resource_receiver.h"

#include <QJsonValue>

#include "platform/link/messages.h"

namespace quillon::link {

ResourceReceiver::ResourceReceiver(Connection* connection, QString targetProfileId,
                                   ReceivedResource sender, std::chrono::milliseconds idleLimit,
                                   QObject* parent)
    : QObject(parent),
      connection_(connection),
      targetProfileId_(std::move(targetProfileId)),
      resource_(std::move(sender)) {
    connection_->setParent(this);
    connect(connection_, &Connection::frameReceived, this, &ResourceReceiver::onFrame);
    connect(connection_, &Connection::closed, this, &ResourceReceiver::drop);
    idleTimer_.setSingleShot(true);
    idleTimer_.setInterval(idleLimit);
    connect(&idleTimer_, &QTimer::timeout, this, &ResourceReceiver::drop);
    idleTimer_.start();
}

void ResourceReceiver::onFrame(const Frame& frame) {
    idleTimer_.start();
    if (expectedBytes_ < 0) {
        if (!takeHeader(frame)) {
            drop();
            return;
        }
    } else if (frame.kind == FrameKind::Data &&
               resource_.data.size() + frame.payload.size() <= expectedBytes_) {
        resource_.data += frame.payload;
    } else {
        drop();
        return;
    }
    if (resource_.data.size() == expectedBytes_) complete();
}

bool ResourceReceiver::takeHeader(const Frame& frame) {
    if (frame.kind != FrameKind::Control) return false;
    const std::optional<QJsonObject> header = parseControl(frame.payload);
    if (!header || typeOf(*header) != QLatin1String(message::kResource)) return false;
    const QJsonValue description = header->value(QLatin1String("description"));
    const QJsonValue size = header->value(QLatin1String("size"));
    if (!description.isString() || description.toString().toUtf8().size() > kMaxDescriptionBytes ||
        !size.isDouble())
        return false;
    const double bytes = size.toDouble();
    if (bytes < 0 || bytes > double(kMaxResourceBytes) || bytes != double(qint64(bytes)))
        return false;
    resource_.hint = description.toString();
    expectedBytes_ = qint64(bytes);
    resource_.data.reserve(expectedBytes_);
    return true;
}

void ResourceReceiver::complete() {
    idleTimer_.stop();
    // Handed on before the acknowledgement, so a sender that has its receipt knows the
    // resource is already queued for delivery.
    emit completed(targetProfileId_, resource_);
    QJsonObject receipt = makeMessage(message::kReceived);
    receipt[QStringLiteral("size")] = double(expectedBytes_);
    connection_->sendControl(receipt);
    connection_->setParent(nullptr);
    connection_->closeQuietly();
    deleteLater();
}

void ResourceReceiver::drop() {
    idleTimer_.stop();
    disconnect(connection_, nullptr, this, nullptr);
    connection_->abort();
    deleteLater();
}

}  // namespace quillon::link
