/*
 * An app profile registers with its manager when built, and it publishes its id, text and enabled
 * flag to the manager's link state on every change. A send reuses a connection that connectProfile
 * stored while it is still usable. Otherwise it opens a new one, with a hello carrying the pairing
 * token of the manager that owns the target profile. Incoming resources come in through enqueue
 * and are emitted one by one from a queue. Each one releases its share of the link's byte budget
 * once it has been handled.
 */
#include "platform/link/app_profile.h"

#include <QUuid>

#include "platform/link/manager.h"
#include "platform/link/messages.h"
#include "platform/link/outgoing_resource.h"

namespace quillon::link {

AppProfile::AppProfile(Manager* manager, QObject* parent)
    : QObject(parent), manager_(manager), id_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    if (manager_) manager_->addProfile(this);
    publish();
}

AppProfile::~AppProfile() {
    connections_.clear();
    // Resources still queued here were counted against the link's budget but never handled, so
    // their bytes are released now.
    if (manager_)
        for (const ReceivedResource& resource : std::as_const(received_))
            manager_->state()->budget().releaseBytes(budgetedBytes(resource.data.size()));
    if (manager_) manager_->removeProfile(this);
}

void AppProfile::setText(const QString& text) {
    text_ = text;
    publish();
}

void AppProfile::setEnabled(bool enabled) {
    enabled_ = enabled;
    publish();
}

void AppProfile::publish() {
    if (!manager_) return;
    manager_->state()->setLocalProfile(id_, text_, enabled_);
    manager_->profilesChanged();
}

bool AppProfile::connectProfile(const ProfileInfo& profile) {
    if (!canSend()) return false;
    auto known = connections_.find(profile.id);
    // A stored connection that is no longer usable is replaced. When reopening fails, the stale
    // entry is dropped as well.
    if (known == connections_.end() || !known->second->isUsable()) {
        std::unique_ptr<OutgoingResource> connection = open(profile);
        if (!connection) {
            connections_.erase(profile.id);
            return false;
        }
        connections_[profile.id] = std::move(connection);
    }
    connected_.insert(profile.id);
    return true;
}

bool AppProfile::sendStream(const ProfileInfo& profile, const QString& description,
                            QIODevice& stream) {
    if (!stream.isReadable()) return false;
    // Reading one byte past the limit lets the byte overload reject an oversized stream: a stream
    // of kMaxResourceBytes + 5 bytes yields kMaxResourceBytes + 1 and fails the size check.
    if (!stream.isSequential()) stream.seek(0);
    const QByteArray bytes = stream.read(kMaxResourceBytes + 1);
    return sendStream(profile, description, bytes);
}

bool AppProfile::sendStream(const ProfileInfo& profile, const QString& description,
                            const QByteArray& bytes) {
    if (!canSend() || description.toUtf8().size() > kMaxDescriptionBytes ||
        bytes.size() > kMaxResourceBytes)
        return false;
    // A stored connection serves one send only. It is taken out of the map, so the next send to
    // that profile opens a new one unless connectProfile stores another.
    std::unique_ptr<OutgoingResource> connection = takeConnection(profile);
    if (!connection) connection = open(profile);
    return connection && connection->send(description, bytes);
}

bool AppProfile::disconnectProfile(const ProfileInfo& profile) {
    connections_.erase(profile.id);
    return connected_.remove(profile.id);
}

bool AppProfile::canSend() const { return manager_ && manager_->isEnabled() && enabled_; }

std::unique_ptr<OutgoingResource> AppProfile::open(const ProfileInfo& profile) const {
    // Only a profile whose owning manager is paired can get a connection. The owner's token goes
    // into the hello, and its key is passed to the connection's open.
    const std::optional<PairedManager> owner = manager_->state()->ownerOfProfile(profile.id);
    if (!owner) return nullptr;
    QJsonObject hello = makeMessage(message::kResourceHello);
    hello[QStringLiteral("version")] = kProtocolVersion;
    hello[QStringLiteral("from")] = manager_->identifier();
    hello[QStringLiteral("token")] = QString::fromLatin1(owner->token.toBase64());
    hello[QStringLiteral("profile")] = profile.id;
    hello[QStringLiteral("sender")] = id_;
    // In loopback-only mode the owner's advertised address is replaced by the local host, while
    // the owner's port is kept.
    const QHostAddress address = manager_->settings().loopbackOnly
                                     ? QHostAddress(QHostAddress::LocalHost)
                                     : owner->info.address;
    auto connection =
        std::make_unique<OutgoingResource>(manager_->settings(), manager_->state()->tls());
    if (!connection->open(address, owner->info.port, owner->key, hello)) return nullptr;
    return connection;
}

std::unique_ptr<OutgoingResource> AppProfile::takeConnection(const ProfileInfo& profile) {
    auto known = connections_.find(profile.id);
    if (known == connections_.end()) return nullptr;
    std::unique_ptr<OutgoingResource> connection = std::move(known->second);
    connections_.erase(known);
    return connection->isUsable() ? std::move(connection) : nullptr;
}

void AppProfile::enqueue(const ReceivedResource& resource) {
    received_.enqueue(resource);
    deliverQueued();
}

void AppProfile::deliverQueued() {
    // A resource that arrives from inside a handler, for instance while a modal question runs its
    // own loop, finds delivering_ set and is only queued. The outer loop delivers it once that
    // handler returns.
    if (delivering_) return;
    delivering_ = true;
    const QPointer<AppProfile> alive(this);
    const std::shared_ptr<LinkState> state = manager_ ? manager_->state() : nullptr;
    while (!received_.isEmpty()) {
        const ReceivedResource resource = received_.dequeue();
        emit resourceReceived(resource);
        // Handled: its bytes no longer count against what the link may still take in.
        if (state) state->budget().releaseBytes(budgetedBytes(resource.data.size()));
        // A handler may have deleted this profile. In that case the loop stops at once, without
        // touching any member.
        if (!alive) return;
    }
    delivering_ = false;
}

}  // namespace quillon::link
