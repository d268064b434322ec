/*
 * Runs the pairing handshake, and then the paired control session, over one Connection in one of
 * two roles. The pairing side connects and sends a hello. The accepting side is built from an
 * accepted connection and its hello; it challenges when a password is set, checks the proof, and
 * sends a welcome with a fresh token. The pairing side then sends its profiles, which completes
 * pairing on the accepting side. Either side may pause to ask its user for consent and tells the
 * peer with an asking message. Once paired, a keep-alive timer pings and watches for silence.
 * Outcomes are reported by signal, and finish() closes quietly and deletes the channel.
 */
#include "platform/link/control_channel.h"

#include <QJsonValue>

#include "platform/link/messages.h"
#include "platform/link/pairing_proof.h"

namespace quillon::link {

namespace {

// These sizes apply to what this side generates. Received values are only held to at least 16
// bytes, and a token to at most 64.
constexpr int kNonceBytes = 32;
constexpr int kTokenBytes = 32;

// An absent or non-string field yields empty bytes rather than an error.
QByteArray base64Field(const QJsonObject& message, const char* name) {
    const QJsonValue value = message.value(QLatin1String(name));
    if (!value.isString()) return {};
    return QByteArray::fromBase64(value.toString().toLatin1());
}

QString base64Text(const QByteArray& bytes) { return QString::fromLatin1(bytes.toBase64()); }

}  // namespace

ControlChannel::ControlChannel(std::shared_ptr<LinkState> state, const LinkSettings& settings,
                               const ManagerInfo& remote, quint16 ownPort, QObject* parent)
    : QObject(parent), state_(std::move(state)), settings_(settings), role_(Role::Pairing) {
    remote_.info = remote;
    attach(new Connection(new QSslSocket));
    // The hello goes out only once the connection reports connected(), which with TLS comes after
    // the handshake.
    connect(connection_, &Connection::connected, this, [this, ownPort] {
        QJsonObject hello = makeMessage(message::kHello);
        hello[QStringLiteral("version")] = kProtocolVersion;
        hello[QStringLiteral("id")] = state_->ownId();
        hello[QStringLiteral("text")] = state_->text();
        hello[QStringLiteral("port")] = int(ownPort);
        // Lets the accepting side name this device when it asks its user.
        hello[QStringLiteral("profiles")] = profilesToJson(state_->announcedProfiles());
        connection_->sendControl(hello);
    });
    connection_->connectTo(remote.address, remote.port, state_->tls());
}

ControlChannel::ControlChannel(std::shared_ptr<LinkState> state, const LinkSettings& settings,
                               Connection* connection, const QJsonObject& hello, QObject* parent)
    : QObject(parent), state_(std::move(state)), settings_(settings), role_(Role::Accepting) {
    attach(connection);
    remote_.info.id = hello.value(QLatin1String("id")).toString();
    remote_.info.text = hello.value(QLatin1String("text")).toString();
    // The address comes from the socket rather than the hello, except in loopback-only mode. The
    // port is the one the peer announced in its hello.
    remote_.info.address =
        settings_.loopbackOnly ? QHostAddress(QHostAddress::LocalHost) : connection->peerAddress();
    remote_.info.port = quint16(hello.value(QLatin1String("port")).toInt());
    remote_.key = connection->peerKey();
    // Profiles are optional here; a list that fails to parse leaves the profiles empty.
    if (const auto profiles =
            profilesFromJson(hello.value(QLatin1String("profiles")), remote_.info.id))
        remote_.profiles = *profiles;
    // A key that needs consent holds the handshake until consent() is called. Otherwise the
    // challenge or welcome goes out at once.
    if (state_->needsConsent(remote_.key))
        holdForConsent();
    else
        beginAccepting();
}

void ControlChannel::beginAccepting() {
    // With no password set there is nothing to prove, so the peer is welcomed directly.
    if (state_->password().isEmpty()) {
        sendWelcome();
        return;
    }
    nonce_ = randomBytes(kNonceBytes);
    QJsonObject challenge = makeMessage(message::kChallenge);
    challenge[QStringLiteral("nonce")] = base64Text(nonce_);
    connection_->sendControl(challenge);
}

QString ControlChannel::deviceText() const {
    // The text of the first announced profile names the device for the user, falling back to the
    // manager's own text.
    return remote_.profiles.isEmpty() ? remote_.info.text : remote_.profiles.first().text;
}

void ControlChannel::holdForConsent() {
    awaitingConsent_ = true;
    connection_->sendControl(makeMessage(message::kAsking));
    // The wait covers the user's question plus one ordinary step. The peer learns of it through
    // the asking message and extends its own timer.
    handshakeTimer_.start(settings_.pairingQuestionTimeout + settings_.operationTimeout);
}

void ControlChannel::consent(bool accepted, const QString& refusal) {
    // An answer that comes after the channel failed or ended, or a second answer, is ignored.
    if (!awaitingConsent_ || done_) return;
    awaitingConsent_ = false;
    if (!accepted) {
        QJsonObject refused = makeMessage(message::kRefused);
        refused[QStringLiteral("reason")] = refusal;
        connection_->sendControl(refused);
        fail(refusal);
        return;
    }
    // Consent restores the normal step timeout. The accepting side then challenges or welcomes,
    // while the pairing side already has the welcome and pairs at once.
    handshakeTimer_.start(settings_.operationTimeout);
    if (role_ == Role::Accepting) {
        beginAccepting();
        return;
    }
    becomePaired();
    // becomePaired emits paired(), and its handler may finish the channel; in that case nothing
    // more is sent.
    if (!done_) sendProfiles(state_->announcedProfiles());
}

// The other side asks its user; the handshake may wait that long, once.
bool ControlChannel::onAsking() {
    // Only one extension is granted; both callers treat a repeated asking as a protocol error.
    if (heardAsking_) return false;
    heardAsking_ = true;
    handshakeTimer_.start(settings_.pairingQuestionTimeout + settings_.operationTimeout);
    return true;
}

bool ControlChannel::isAcceptableHello(const QJsonObject& hello, const QString& ownId) {
    const QJsonValue id = hello.value(QLatin1String("id"));
    const QJsonValue text = hello.value(QLatin1String("text"));
    const int port = hello.value(QLatin1String("port")).toInt(-1);
    // A hello is acceptable only with the current protocol version, a valid id that is not our
    // own, valid text, a port in 1..65535 and, when present, a profile list that parses for that
    // id. A missing port reads as -1 and fails.
    return hello.value(QLatin1String("version")).toInt() == kProtocolVersion && id.isString() &&
           isValidId(id.toString()) && id.toString() != ownId && text.isString() &&
           isValidText(text.toString()) && port > 0 && port <= 65535 &&
           (!hello.contains(QLatin1String("profiles")) ||
            profilesFromJson(hello.value(QLatin1String("profiles")), id.toString()));
}

void ControlChannel::attach(Connection* connection) {
    connection_ = connection;
    connection_->setParent(this);
    connect(connection_, &Connection::frameReceived, this, &ControlChannel::onFrame);
    connect(connection_, &Connection::closed, this, &ControlChannel::onClosed);
    // The handshake timer is single-shot and restarted at each phase. It stops on pairing or
    // finish, and any expiry fails the handshake.
    handshakeTimer_.setSingleShot(true);
    connect(&handshakeTimer_, &QTimer::timeout, this,
            [this] { fail(QStringLiteral("timed out")); });
    handshakeTimer_.start(settings_.operationTimeout);
    connect(&keepAliveTimer_, &QTimer::timeout, this, &ControlChannel::onKeepAliveTick);
}

void ControlChannel::sendProfiles(const QList<ProfileInfo>& profiles) {
    QJsonObject message = makeMessage(message::kProfiles);
    message[QStringLiteral("profiles")] = profilesToJson(profiles);
    connection_->sendControl(message);
}

// The farewell is queued before the quiet close, which still flushes it. The connection is
// detached first, so deleting this channel does not delete it while it lingers.
void ControlChannel::finish(const char* farewell) {
    if (done_) return;
    done_ = true;
    handshakeTimer_.stop();
    keepAliveTimer_.stop();
    if (farewell) connection_->sendControl(makeMessage(farewell));
    connection_->setParent(nullptr);
    connection_->closeQuietly();
    connection_ = nullptr;
    deleteLater();
}

void ControlChannel::onFrame(const Frame& frame) {
    if (done_) return;
    // Any frame counts as a sign of life for the keep-alive check, not only pings.
    sinceLastFrame_.start();
    const std::optional<QJsonObject> message =
        frame.kind == FrameKind::Control ? parseControl(frame.payload) : std::nullopt;
    // A data frame or an unparsable control message aborts the connection. closed() then reaches
    // onClosed, which reports a failure or a loss.
    if (!message) {
        connection_->abort();
        return;
    }
    if (awaitingConsent_) {
        // Nothing but a refusal may come while the user is asked.
        fail(typeOf(*message) == QLatin1String(message::kRefused)
                 ? message->value(QLatin1String("reason")).toString(QStringLiteral("refused"))
                 : QStringLiteral("protocol error"));
        return;
    }
    if (paired_)
        onPairedMessage(*message);
    else if (role_ == Role::Pairing)
        onPairingStep(*message);
    else
        onAcceptingStep(*message);
}

void ControlChannel::onPairingStep(const QJsonObject& message) {
    const QString type = typeOf(message);
    // Only the first challenge is answered; a repeated one falls through to the protocol error
    // below.
    if (type == QLatin1String(message::kChallenge) && nonce_.isEmpty()) {
        nonce_ = base64Field(message, "nonce");
        // A nonce under 16 bytes, including an absent one, is rejected.
        if (nonce_.size() < 16) {
            fail(QStringLiteral("protocol error"));
            return;
        }
        const QString password = state_->askPassword(remote_.info.id);
        QJsonObject answer = makeMessage(message::kAnswer);
        // The proof binds the password to this nonce, both ids and both certificate keys, with the
        // accepting side's id and key first. The accepting side builds the same list from its own
        // point of view.
        answer[QStringLiteral("proof")] =
            base64Text(pairingProof(password, {nonce_, remote_.info.id, state_->ownId(),
                                               connection_->peerKey(), state_->ownKey()}));
        connection_->sendControl(answer);
    } else if (type == QLatin1String(message::kWelcome)) {
        const QByteArray token = base64Field(message, "token");
        const auto profiles =
            profilesFromJson(message.value(QLatin1String("profiles")), remote_.info.id);
        const QJsonValue text = message.value(QLatin1String("text"));
        // The welcome must come from the manager this side dialled, with a token of 16 to 64
        // bytes, a parsable profile list and valid text.
        if (message.value(QLatin1String("id")).toString() != remote_.info.id || token.size() < 16 ||
            token.size() > 64 || !profiles || !text.isString() || !isValidText(text.toString())) {
            fail(QStringLiteral("protocol error"));
            return;
        }
        remote_.info.text = text.toString();
        remote_.key = connection_->peerKey();
        remote_.token = token;
        remote_.profiles = *profiles;
        // Consent for the accepting side's key is asked only now, when its key and profiles are
        // known.
        if (state_->needsConsent(remote_.key)) {
            holdForConsent();
            emit consentNeeded(this);
            return;
        }
        becomePaired();
        // The profiles sent here are what complete pairing on the accepting side.
        if (!done_) sendProfiles(state_->announcedProfiles());
    } else if (type == QLatin1String(message::kAsking)) {
        if (!onAsking()) fail(QStringLiteral("protocol error"));
    } else if (type == QLatin1String(message::kRefused)) {
        fail(message.value(QLatin1String("reason")).toString(QStringLiteral("refused")));
    } else {
        fail(QStringLiteral("protocol error"));
    }
}

void ControlChannel::onAcceptingStep(const QJsonObject& message) {
    const QString type = typeOf(message);
    // An answer counts only after a challenge and before the welcome. A repeated answer finds the
    // token set and falls through to the protocol error.
    if (type == QLatin1String(message::kAnswer) && !nonce_.isEmpty() && remote_.token.isEmpty()) {
        const QByteArray expected =
            pairingProof(state_->password(),
                         {nonce_, state_->ownId(), remote_.info.id, state_->ownKey(), remote_.key});
        // A wrong proof is reported to the peer before failing, so its side learns the reason.
        if (!proofMatches(expected, base64Field(message, "proof"))) {
            QJsonObject refused = makeMessage(message::kRefused);
            refused[QStringLiteral("reason")] = QStringLiteral("wrong password");
            connection_->sendControl(refused);
            fail(QStringLiteral("wrong password"));
            return;
        }
        sendWelcome();
    } else if (type == QLatin1String(message::kProfiles) && !remote_.token.isEmpty()) {
        const auto profiles =
            profilesFromJson(message.value(QLatin1String("profiles")), remote_.info.id);
        if (!profiles) {
            fail(QStringLiteral("protocol error"));
            return;
        }
        remote_.profiles = *profiles;
        becomePaired();
    } else if (type == QLatin1String(message::kDuplicate)) {
        // The remote keeps another connection with us: this one goes without a word.
        emit ended(this, End::Duplicate);
    } else if (type == QLatin1String(message::kAsking) && !remote_.token.isEmpty()) {
        if (!onAsking()) fail(QStringLiteral("protocol error"));
    } else if (type == QLatin1String(message::kRefused)) {
        fail(message.value(QLatin1String("reason")).toString(QStringLiteral("refused")));
    } else {
        fail(QStringLiteral("protocol error"));
    }
}

void ControlChannel::onPairedMessage(const QJsonObject& message) {
    const QString type = typeOf(message);
    // A ping needs no handling, since onFrame has already reset sinceLastFrame_.
    if (type == QLatin1String(message::kPing)) return;
    if (type == QLatin1String(message::kProfiles)) {
        const auto profiles =
            profilesFromJson(message.value(QLatin1String("profiles")), remote_.info.id);
        if (!profiles) {
            connection_->abort();
            return;
        }
        remote_.profiles = *profiles;
        emit profilesChanged(this);
    } else if (type == QLatin1String(message::kUnpair)) {
        emit ended(this, End::Unpaired);
    } else if (type == QLatin1String(message::kGoodbye)) {
        emit ended(this, End::Goodbye);
    } else if (type == QLatin1String(message::kDuplicate)) {
        emit ended(this, End::Duplicate);
    } else {
        // An unknown message on a paired channel aborts it, and onClosed then reports it as lost.
        connection_->abort();
    }
}

void ControlChannel::sendWelcome() {
    // Each welcome creates a new random token. Storing it also marks the welcome as sent, which
    // the answer and profiles steps check.
    remote_.token = randomBytes(kTokenBytes);
    QJsonObject welcome = makeMessage(message::kWelcome);
    welcome[QStringLiteral("id")] = state_->ownId();
    welcome[QStringLiteral("text")] = state_->text();
    welcome[QStringLiteral("token")] = base64Text(remote_.token);
    welcome[QStringLiteral("profiles")] = profilesToJson(state_->announcedProfiles());
    connection_->sendControl(welcome);
}

void ControlChannel::becomePaired() {
    paired_ = true;
    handshakeTimer_.stop();
    sinceLastFrame_.start();
    keepAliveTimer_.start(settings_.keepAliveInterval);
    emit paired(this);
}

void ControlChannel::fail(const QString& reason) {
    // Failing only emits the signal; the channel stays open until finish() is called.
    if (done_) return;
    emit pairingFailed(this, reason);
}

void ControlChannel::onClosed() {
    if (done_) return;
    if (paired_)
        emit ended(this, End::Lost);
    else
        emit pairingFailed(this, QStringLiteral("connection closed"));
}

void ControlChannel::onKeepAliveTick() {
    // Silence is checked at every keep-alive interval. A peer silent for longer than
    // keepAliveTimeout counts as lost, even while its socket is still open.
    if (sinceLastFrame_.elapsed() > settings_.keepAliveTimeout.count()) {
        emit ended(this, End::Lost);
        return;
    }
    connection_->sendControl(makeMessage(message::kPing));
}

}  // namespace quillon::link
