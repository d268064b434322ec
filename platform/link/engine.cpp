#include "platform/link/engine.h"

#include <QTimer>

#include "platform/link/messages.h"
#include "platform/link/pairing_proof.h"
#include "platform/link/resource_receiver.h"

namespace quillon::link {

namespace {
// Connections that have not yet said who they are; more are turned away.
constexpr int kMostWaitingConnections = 32;
}  // namespace

Engine::Engine(std::shared_ptr<LinkState> state, const LinkSettings& settings)
    : state_(std::move(state)),
      settings_(settings),
      discovery_(new Discovery(state_, settings_, this)),
      server_(new QTcpServer(this)) {
    connect(discovery_, &Discovery::finished, this, &Engine::discoveryFinished);
    connect(server_, &QTcpServer::newConnection, this, &Engine::acceptConnections);
}

bool Engine::enable() {
    if (server_->isListening()) return true;
    const QHostAddress address = settings_.loopbackOnly ? QHostAddress(QHostAddress::LocalHost)
                                                        : QHostAddress(QHostAddress::AnyIPv4);
    if (!server_->listen(address, 0)) return false;
    if (!discovery_->bind()) {
        server_->close();
        return false;
    }
    discovery_->setTcpPort(server_->serverPort());
    listenPort_ = server_->serverPort();
    discoveryPort_ = discovery_->port();
    return true;
}

void Engine::disable() {
    for (ControlChannel* channel : std::as_const(channels_)) channel->finish(message::kGoodbye);
    for (ControlChannel* channel : std::as_const(handshakes_)) channel->finish();
    channels_.clear();
    handshakes_.clear();
    state_->clearPaired();
    for (ResourceReceiver* receiver : findChildren<ResourceReceiver*>(Qt::FindDirectChildrenOnly))
        receiver->deleteLater();
    for (Connection* connection : findChildren<Connection*>(Qt::FindDirectChildrenOnly))
        connection->abort();
    discovery_->close();
    server_->close();
    listenPort_ = 0;
    discoveryPort_ = 0;
}

void Engine::discover(qint64 milliseconds) {
    if (!server_->isListening()) {
        emit discoveryFinished({});
        return;
    }
    discovery_->search(std::chrono::milliseconds(milliseconds));
}

void Engine::pair(const ManagerInfo& remote) {
    if (!server_->isListening() || remote.id == state_->ownId() || remote.port == 0) {
        emit pairingFailed(remote, QStringLiteral("cannot pair"));
        return;
    }
    if (ControlChannel* channel = channels_.value(remote.id)) {
        emit managerPaired(channel->remote().info);
        emit profilesChanged();
        return;
    }
    ManagerInfo target = remote;
    if (settings_.loopbackOnly) target.address = QHostAddress(QHostAddress::LocalHost);
    auto* channel = new ControlChannel(state_, settings_, target, listenPort_, this);
    handshakes_.insert(channel);
    watch(channel);
}

void Engine::unpair(const QString& managerId) {
    if (ControlChannel* channel = channels_.take(managerId)) channel->finish(message::kUnpair);
}

void Engine::announceProfiles() {
    const QList<ProfileInfo> profiles = state_->announcedProfiles();
    for (ControlChannel* channel : std::as_const(channels_)) channel->sendProfiles(profiles);
}

void Engine::acceptConnections() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        if (waitingConnections_ >= kMostWaitingConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++waitingConnections_;
        auto* connection = new Connection(socket, this);
        // Whoever has not said who it is within the time limit is sent away.
        auto* deadline = new QTimer(connection);
        deadline->setSingleShot(true);
        connect(deadline, &QTimer::timeout, connection, &Connection::abort);
        deadline->start(settings_.operationTimeout);
        auto stopWaiting = [this, connection, deadline] {
            disconnect(connection, nullptr, this, nullptr);
            deadline->stop();
            deadline->deleteLater();
            --waitingConnections_;
        };
        connect(connection, &Connection::frameReceived, this,
                [this, connection, stopWaiting](const Frame& first) {
                    stopWaiting();
                    route(connection, first);
                });
        connect(connection, &Connection::closed, this, [connection, stopWaiting] {
            stopWaiting();
            connection->deleteLater();
        });
    }
}

void Engine::route(Connection* connection, const Frame& first) {
    const std::optional<QJsonObject> hello =
        first.kind == FrameKind::Control ? parseControl(first.payload) : std::nullopt;
    const QString type = hello ? typeOf(*hello) : QString();
    if (type == QLatin1String(message::kHello) &&
        ControlChannel::isAcceptableHello(*hello, state_->ownId())) {
        auto* channel = new ControlChannel(state_, settings_, connection, *hello, this);
        handshakes_.insert(channel);
        watch(channel);
    } else if (type == QLatin1String(message::kResourceHello)) {
        acceptResource(connection, *hello);
    } else {
        connection->abort();
        connection->deleteLater();
    }
}

void Engine::acceptResource(Connection* connection, const QJsonObject& hello) {
    const QString from = hello.value(QLatin1String("from")).toString();
    const QString target = hello.value(QLatin1String("profile")).toString();
    const QString sender = hello.value(QLatin1String("sender")).toString();
    const QByteArray token =
        QByteArray::fromBase64(hello.value(QLatin1String("token")).toString().toLatin1());
    const std::optional<PairedManager> remote = state_->paired(from);
    QString refusal;
    if (!remote || !channels_.contains(from) || !proofMatches(remote->token, token))
        refusal = QStringLiteral("not paired");
    else if (!state_->isLocalProfileEnabled(target))
        refusal = QStringLiteral("no such profile");
    else if (!isValidId(sender))
        refusal = QStringLiteral("protocol error");
    if (!refusal.isEmpty()) {
        QJsonObject refused = makeMessage(message::kRefused);
        refused[QStringLiteral("reason")] = refusal;
        connection->sendControl(refused);
        connection->closeQuietly();
        return;
    }
    connection->sendControl(makeMessage(message::kReady));
    auto* receiver =
        new ResourceReceiver(connection, target, ReceivedResource{{}, {}, sender, from},
                             settings_.idleResourceTimeout, this);
    connect(receiver, &ResourceReceiver::completed, this, &Engine::resourceArrived);
}

void Engine::watch(ControlChannel* channel) {
    connect(channel, &ControlChannel::paired, this, &Engine::onPaired);
    connect(channel, &ControlChannel::pairingFailed, this, &Engine::onPairingFailed);
    connect(channel, &ControlChannel::ended, this, &Engine::onEnded);
    connect(channel, &ControlChannel::profilesChanged, this, [this](ControlChannel* changed) {
        if (channels_.value(changed->remote().info.id) != changed) return;
        state_->updateProfiles(changed->remote().info.id, changed->remote().profiles);
        emit profilesChanged();
    });
}

void Engine::onPaired(ControlChannel* channel) {
    handshakes_.remove(channel);
    const QString id = channel->remote().info.id;
    ControlChannel* existing = channels_.value(id);
    if (existing && keepsExisting(existing, channel)) {
        channel->finish(message::kDuplicate);
        emit managerPaired(existing->remote().info);
        emit profilesChanged();
        return;
    }
    if (existing) existing->finish(message::kDuplicate);
    channels_.insert(id, channel);
    state_->addPaired(channel->remote());
    emit managerPaired(channel->remote().info);
    emit profilesChanged();
}

void Engine::onPairingFailed(ControlChannel* channel, const QString& reason) {
    handshakes_.remove(channel);
    const ManagerInfo remote = channel->remote().info;
    const bool ours = channel->role() == ControlChannel::Role::Pairing;
    channel->finish();
    if (ours) emit pairingFailed(remote, reason);
}

void Engine::onEnded(ControlChannel* channel, ControlChannel::End end) {
    handshakes_.remove(channel);
    const ManagerInfo remote = channel->remote().info;
    const bool current = channels_.value(remote.id) == channel;
    channel->finish();
    if (!current) return;
    channels_.remove(remote.id);
    state_->removePaired(remote.id);
    switch (end) {
        case ControlChannel::End::Unpaired:
            emit remoteUnpaired(remote);
            break;
        case ControlChannel::End::Duplicate:
            // The other connection with the same manager completes and pairs again.
            break;
        case ControlChannel::End::Goodbye:
        case ControlChannel::End::Lost:
            emit remoteShutdown(remote.id);
            break;
    }
}

bool Engine::keepsExisting(const ControlChannel* existing, const ControlChannel* fresh) const {
    const QString remoteId = fresh->remote().info.id;
    auto initiator = [&](const ControlChannel* channel) {
        return channel->role() == ControlChannel::Role::Pairing ? state_->ownId() : remoteId;
    };
    if (initiator(existing) == initiator(fresh)) return false;
    // Both sides keep the connection opened by the manager with the smaller identifier.
    return initiator(existing) == std::min(state_->ownId(), remoteId);
}

}  // namespace quillon::link
