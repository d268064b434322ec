/*
 * Runs one manager's side of the link. A TLS listener hands new connections to a waiting room, and
 * route() uses each first frame to start an accepting ControlChannel or a ResourceReceiver; pair()
 * starts pairing channels toward found managers. A channel stays in handshakes_ until it reports
 * paired, failed or ended, and a paired one normally takes its remote's slot in channels_,
 * mirrored in the shared LinkState. Key consent is asked one key at a time: channels that need it
 * queue in awaitingConsent_ under askedKey_ until the user answers, the timer runs out or every
 * waiting channel is gone.
 */
#include "platform/link/engine.h"

#include <utility>

#include "platform/link/messages.h"
#include "platform/link/pairing_proof.h"
#include "platform/link/resource_receiver.h"
#include "platform/link/tls_identity.h"

namespace quillon::link {

namespace {
// Handshakes other managers may have open at once; the oldest gives way to a newcomer.
constexpr int kMostAcceptedHandshakes = 8;
// After a failed accept (say, out of file descriptors) the listener rests this long.
constexpr int kAcceptPauseMs = 250;
// Profile changes reach the caller's thread at most this often.
constexpr int kProfilesCoalesceMs = 50;
}  // namespace

Engine::Engine(std::shared_ptr<LinkState> state, const LinkSettings& settings)
    : state_(std::move(state)),
      settings_(settings),
      discovery_(new Discovery(state_, settings_, this)),
      server_(new TlsServer(this)),
      waiting_(new WaitingRoom(settings_.operationTimeout, this)),
      profilesTimer_(this),
      consentTimer_(this) {
    // Search results are passed on unchanged as this object's own signal.
    connect(discovery_, &Discovery::finished, this, &Engine::discoveryFinished);
    connect(server_, &QTcpServer::newConnection, this, &Engine::acceptConnections);
    connect(server_, &QTcpServer::acceptError, this, &Engine::pauseAccepting);
    connect(waiting_, &WaitingRoom::identified, this, &Engine::route);
    // Single-shot and not restarted while active, so bursts of changes collapse into one
    // profilesChanged() at most every 50 ms.
    profilesTimer_.setSingleShot(true);
    profilesTimer_.setInterval(kProfilesCoalesceMs);
    connect(&profilesTimer_, &QTimer::timeout, this, &Engine::profilesChanged);
    consentTimer_.setSingleShot(true);
    // An unanswered question refuses every waiting pairing as if the user had said no.
    connect(&consentTimer_, &QTimer::timeout, this,
            [this] { endConsent(false, QStringLiteral("not accepted")); });
}

bool Engine::prepareTls(const QString& identityFolder) {
    // The identity is set up once per engine; with TLS off there is nothing to prepare.
    if (tlsReady_ || !settings_.tls) return true;
    QString error;
    const TlsIdentity identity = loadOrCreateIdentity(identityFolder, &error);
    if (identity.isNull()) {
        // On failure nothing is stored, so a later enable() tries again.
        qWarning("device link: %s", qPrintable(error));
        return false;
    }
    // The own key is the certificate's digest, which remote managers compare against what they
    // have paired with.
    state_->setOwnKey(certificateDigest(identity.certificate));
    state_->setTls(linkTlsConfiguration(identity));
    server_->setTls(state_->tls());
    tlsReady_ = true;
    return true;
}

bool Engine::enable(const QString& identityFolder) {
    // Calling enable() again while already listening changes nothing.
    if (server_->isListening()) return true;
    if (!prepareTls(identityFolder)) return false;
    const QHostAddress address = settings_.loopbackOnly ? QHostAddress(QHostAddress::LocalHost)
                                                        : QHostAddress(QHostAddress::AnyIPv4);
    // Port 0 lets the system choose a free port, which is then announced through discovery.
    if (!server_->listen(address, 0)) return false;
    if (!discovery_->bind()) {
        // Without discovery the listener is closed again, so the engine is never half enabled.
        server_->close();
        return false;
    }
    discovery_->setTcpPort(server_->serverPort());
    listenPort_ = server_->serverPort();
    discoveryPort_ = discovery_->port();
    return true;
}

void Engine::disable() {
    // Pending consent is refused before channels are finished. Because finish() emits nothing
    // more, the containers below must be cleared here instead of through onEnded().
    endConsent(false, QStringLiteral("not accepted"));
    // Paired managers are told goodbye, while half-done handshakes are closed without a word.
    for (ControlChannel* channel : std::as_const(channels_)) channel->finish(message::kGoodbye);
    for (ControlChannel* channel : std::as_const(handshakes_)) channel->finish();
    channels_.clear();
    handshakes_.clear();
    acceptedHandshakes_.clear();
    state_->clearPaired();
    for (ResourceReceiver* receiver : findChildren<ResourceReceiver*>(Qt::FindDirectChildrenOnly))
        receiver->drop();
    waiting_->clear();
    discovery_->close();
    server_->close();
    profilesTimer_.stop();
    listenPort_ = 0;
    discoveryPort_ = 0;
}

void Engine::discover(qint64 milliseconds) {
    if (!server_->isListening()) {
        // The caller gets an empty result at once instead of waiting for a search that cannot run.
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
    // An existing pairing is reported again as success instead of opening a second connection.
    if (ControlChannel* channel = channels_.value(remote.id)) {
        emit managerPaired(channel->remote().info);
        announceProfileChange();
        return;
    }
    ManagerInfo target = remote;
    if (settings_.loopbackOnly) target.address = QHostAddress(QHostAddress::LocalHost);
    // listenPort_ tells the remote where this manager accepts connections.
    auto* channel = new ControlChannel(state_, settings_, target, listenPort_, this);
    handshakes_.insert(channel);
    watch(channel);
}

void Engine::unpair(const QString& managerId) {
    // take() removes the channel before finish(), since finish() emits no ended() that would do
    // it.
    if (ControlChannel* channel = channels_.take(managerId)) channel->finish(message::kUnpair);
    dropResourcesFrom(managerId);
}

void Engine::announceProfiles() {
    const QList<ProfileInfo> profiles = state_->announcedProfiles();
    for (ControlChannel* channel : std::as_const(channels_)) channel->sendProfiles(profiles);
}

void Engine::acceptConnections() {
    while (QTcpSocket* socket = server_->nextPendingConnection())
        waiting_->admit(new Connection(static_cast<QSslSocket*>(socket)));
}

void Engine::pauseAccepting() {
    server_->pauseAccepting();
    // Accepting resumes after 250 ms only if disable() has not closed the listener in the
    // meantime.
    QTimer::singleShot(kAcceptPauseMs, this, [this] {
        if (server_->isListening()) server_->resumeAccepting();
    });
}

void Engine::route(Connection* connection, const Frame& first) {
    // The engine takes over ownership from the waiting room.
    connection->setParent(this);
    // Only a control first frame that parses as JSON can be a hello; otherwise type stays empty
    // and the connection is aborted below.
    const std::optional<QJsonObject> hello =
        first.kind == FrameKind::Control ? parseControl(first.payload) : std::nullopt;
    const QString type = hello ? typeOf(*hello) : QString();
    // With TLS the peer's certificate is checked before any message type is looked at.
    if (settings_.tls && connection->peerKey().isEmpty()) {
        // Without a certificate there is nothing to bind a pairing to.
        connection->abort();
        connection->deleteLater();
    } else if (type == QLatin1String(message::kHello) &&
               ControlChannel::isAcceptableHello(*hello, state_->ownId())) {
        acceptHello(connection, *hello);
    } else if (type == QLatin1String(message::kResourceHello)) {
        acceptResource(connection, *hello);
    } else {
        connection->abort();
        connection->deleteLater();
    }
}

void Engine::acceptHello(Connection* connection, const QJsonObject& hello) {
    // An identifier stays with the key it paired with: nobody else takes over its pairing.
    if (!state_->keyMatches(hello.value(QLatin1String("id")).toString(), connection->peerKey())) {
        refuse(connection, QStringLiteral("key changed"));
        return;
    }
    // At the limit of 8, the oldest accepted handshake is dropped to make room. Its bookkeeping is
    // removed by hand because finish() emits nothing more.
    if (acceptedHandshakes_.size() >= kMostAcceptedHandshakes) {
        ControlChannel* oldest = acceptedHandshakes_.first();
        forgetHandshake(oldest);
        oldest->finish();
    }
    auto* channel = new ControlChannel(state_, settings_, connection, hello, this);
    handshakes_.insert(channel);
    acceptedHandshakes_.append(channel);
    watch(channel);
    // An accepting channel is already held when constructed, before watch() could hear a signal,
    // so it is queued for consent here.
    if (channel->awaitsConsent()) onConsentNeeded(channel);
}

void Engine::acceptResource(Connection* connection, const QJsonObject& hello) {
    const QString from = hello.value(QLatin1String("from")).toString();
    const QString target = hello.value(QLatin1String("profile")).toString();
    const QString sender = hello.value(QLatin1String("sender")).toString();
    const QByteArray token =
        QByteArray::fromBase64(hello.value(QLatin1String("token")).toString().toLatin1());
    const std::optional<PairedManager> remote = state_->paired(from);
    // The sender must be paired, currently connected over a control channel, present the pairing
    // token and use the same certificate as that pairing.
    if (!remote || !channels_.contains(from) || !proofMatches(remote->token, token) ||
        remote->key != connection->peerKey())
        refuse(connection, QStringLiteral("not paired"));
    else if (!state_->isLocalProfileEnabled(target))
        refuse(connection, QStringLiteral("no such profile"));
    else if (!isValidId(sender))
        refuse(connection, QStringLiteral("protocol error"));
    else if (!state_->budget().openConnection(from))
        refuse(connection, QStringLiteral("busy"));
    else {
        // The remote is told it may send before the receiver starts reading.
        connection->sendControl(makeMessage(message::kReady));
        auto* receiver =
            new ResourceReceiver(state_, connection, target, ReceivedResource{{}, {}, sender, from},
                                 settings_.resourceTimeout, this);
        // A finished resource is passed straight on as this object's resourceArrived().
        connect(receiver, &ResourceReceiver::completed, this, &Engine::resourceArrived);
    }
}

void Engine::refuse(Connection* connection, const QString& reason) {
    QJsonObject refused = makeMessage(message::kRefused);
    refused[QStringLiteral("reason")] = reason;
    connection->sendControl(refused);
    // The refused connection is detached from the engine before it closes.
    connection->setParent(nullptr);
    connection->closeQuietly();
}

void Engine::dropResourcesFrom(const QString& managerId) {
    // Only direct children are searched, which is where acceptResource() puts the receivers.
    for (ResourceReceiver* receiver : findChildren<ResourceReceiver*>(Qt::FindDirectChildrenOnly))
        if (receiver->senderManagerId() == managerId) receiver->drop();
}

void Engine::announceProfileChange() {
    if (!profilesTimer_.isActive()) profilesTimer_.start();
}

void Engine::watch(ControlChannel* channel) {
    connect(channel, &ControlChannel::paired, this, &Engine::onPaired);
    connect(channel, &ControlChannel::pairingFailed, this, &Engine::onPairingFailed);
    connect(channel, &ControlChannel::consentNeeded, this, &Engine::onConsentNeeded);
    connect(channel, &ControlChannel::ended, this, &Engine::onEnded);
    connect(channel, &ControlChannel::profilesChanged, this, [this](ControlChannel* changed) {
        // Profile updates count only from the channel that currently holds the pairing; handshakes
        // and displaced channels are ignored.
        if (channels_.value(changed->remote().info.id) != changed) return;
        state_->updateProfiles(changed->remote().info.id, changed->remote().profiles);
        announceProfileChange();
    });
}

void Engine::onPaired(ControlChannel* channel) {
    forgetHandshake(channel);
    const QString id = channel->remote().info.id;
    // A key that conflicts with the one bound to this identifier ends the new connection, and only
    // the side that asked to pair reports a failure.
    if (!state_->bindKey(id, channel->remote().key)) {
        const ManagerInfo remote = channel->remote().info;
        const bool ours = channel->role() == ControlChannel::Role::Pairing;
        channel->finish(message::kDuplicate);
        if (ours) emit pairingFailed(remote, QStringLiteral("key changed"));
        return;
    }
    ControlChannel* existing = channels_.value(id);
    // Two live connections to the same manager are settled by keepsExisting(); the loser is
    // finished as a duplicate, and success is still reported.
    if (existing && keepsExisting(existing, channel)) {
        channel->finish(message::kDuplicate);
        emit managerPaired(existing->remote().info);
        announceProfileChange();
        return;
    }
    // The replaced channel is finished without signals, so insert() simply overwrites its entry.
    if (existing) existing->finish(message::kDuplicate);
    channels_.insert(id, channel);
    state_->addPaired(channel->remote());
    emit managerPaired(channel->remote().info);
    announceProfileChange();
}

void Engine::onPairingFailed(ControlChannel* channel, const QString& reason) {
    forgetHandshake(channel);
    const ManagerInfo remote = channel->remote().info;
    const bool ours = channel->role() == ControlChannel::Role::Pairing;
    channel->finish();
    // Failures of accepting handshakes stay silent; only pairings this manager started are
    // reported.
    if (ours) emit pairingFailed(remote, reason);
}

void Engine::onEnded(ControlChannel* channel, ControlChannel::End end) {
    forgetHandshake(channel);
    const ManagerInfo remote = channel->remote().info;
    // Only the channel in channels_ represents the pairing; any other ending is a handshake or a
    // displaced duplicate.
    const bool current = channels_.value(remote.id) == channel;
    channel->finish();
    // A connection that was displaced or never became the pairing ends without a word.
    if (!current) return;
    channels_.remove(remote.id);
    state_->removePaired(remote.id);
    // A duplicate ending keeps the manager's incoming resources, since the other connection takes
    // over.
    if (end != ControlChannel::End::Duplicate) dropResourcesFrom(remote.id);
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

void Engine::forgetHandshake(ControlChannel* channel) {
    handshakes_.remove(channel);
    acceptedHandshakes_.removeOne(channel);
    // Returns unless this channel was the last one waiting for consent; then the question is void
    // and withdrawn.
    if (!awaitingConsent_.removeOne(channel) || !awaitingConsent_.isEmpty()) return;
    // Nobody waits for the answer any more.
    consentTimer_.stop();
    emit consentWithdrawn(std::exchange(askedKey_, {}));
}

void Engine::onConsentNeeded(ControlChannel* channel) {
    const QByteArray key = channel->remote().key;
    // A key refused earlier in this run is refused again without asking.
    if (declinedKeys_.contains(key)) {
        channel->consent(false, QStringLiteral("not accepted"));
        return;
    }
    // While another key is being asked about, newcomers with a different key are turned away as
    // busy.
    if (!askedKey_.isEmpty() && askedKey_ != key) {
        channel->consent(false, QStringLiteral("busy"));
        return;
    }
    awaitingConsent_.append(channel);
    // Further pairings with the same key join the queue without a second question.
    if (!askedKey_.isEmpty()) return;
    askedKey_ = key;
    consentTimer_.start(settings_.pairingQuestionTimeout);
    emit consentRequested(
        PairingRequest{channel->remote().info, channel->deviceText(), key, keyFingerprint(key)});
}

void Engine::answerConsent(const QByteArray& key, bool accepted) {
    // An accepted key is stored even when the answer comes after the question was withdrawn.
    if (accepted) state_->acceptKey(key);
    if (key.isEmpty() || key != askedKey_) return;
    // A refusal is remembered until forgetRefusedKeys().
    if (!accepted) declinedKeys_.insert(key);
    endConsent(accepted, QStringLiteral("not accepted"));
}

void Engine::endConsent(bool accepted, const QString& refusal) {
    consentTimer_.stop();
    // Both fields are emptied before the channels are told, so a forgetHandshake() reached from
    // consent() finds no waiting list and emits no second withdrawal. QPointer skips channels
    // already deleted.
    const QByteArray key = std::exchange(askedKey_, {});
    const QList<QPointer<ControlChannel>> waiting = std::exchange(awaitingConsent_, {});
    for (const QPointer<ControlChannel>& channel : waiting)
        if (channel) channel->consent(accepted, refusal);
    // With no question pending, as in disable() with nothing asked, no withdrawal is emitted.
    if (!key.isEmpty()) emit consentWithdrawn(key);
}

bool Engine::keepsExisting(const ControlChannel* existing, const ControlChannel* fresh) const {
    const QString remoteId = fresh->remote().info.id;
    // The initiator is the manager whose side holds the Pairing role on that connection.
    auto initiator = [&](const ControlChannel* channel) {
        return channel->role() == ControlChannel::Role::Pairing ? state_->ownId() : remoteId;
    };
    // Two connections from the same initiator mean a retry, so the newer one replaces the older.
    if (initiator(existing) == initiator(fresh)) return false;
    // Both sides keep the connection opened by the manager with the smaller identifier.
    return initiator(existing) == std::min(state_->ownId(), remoteId);
}

}  // namespace quillon::link
