#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <memory>

#include "platform/link/connection.h"
#include "platform/link/link_state.h"
#include "platform/link/settings.h"

namespace quillon::link {

// The control connection of one pairing, from the handshake to its end. The pairing side
// sends hello and answers a challenge; the accepting side demands the password when it has
// one, hands out the token and both exchange their profiles. Once paired, both send pings and
// a silence longer than the keep-alive limit ends the pairing.
class ControlChannel : public QObject {
    Q_OBJECT
public:
    enum class Role { Pairing, Accepting };
    enum class End { Goodbye, Unpaired, Lost, Duplicate };

    // The pairing side: connects to the remote manager.
    ControlChannel(std::shared_ptr<LinkState> state, const LinkSettings& settings,
                   const ManagerInfo& remote, quint16 ownPort, QObject* parent = nullptr);
    // The accepting side, given the connection that has just sent a valid hello.
    ControlChannel(std::shared_ptr<LinkState> state, const LinkSettings& settings,
                   Connection* connection, const QJsonObject& hello, QObject* parent = nullptr);

    Role role() const { return role_; }
    const PairedManager& remote() const { return remote_; }
    // What to call the remote when asking the user: its first profile's text, else its
    // manager text.
    QString deviceText() const;

    // A remote whose key needs the user's consent holds the handshake here (the remote is told
    // to wait) until consent() lets it go on or refuses it with the reason.
    bool awaitsConsent() const { return awaitingConsent_; }
    void consent(bool accepted, const QString& refusal = {});

    void sendProfiles(const QList<ProfileInfo>& profiles);
    // Tells the remote why the pairing ends when there is a farewell message, closes and
    // emits nothing more.
    void finish(const char* farewell = nullptr);

    // A hello that the accepting side may take: valid identity, another manager, a port.
    static bool isAcceptableHello(const QJsonObject& hello, const QString& ownId);

signals:
    void paired(quillon::link::ControlChannel* channel);
    void pairingFailed(quillon::link::ControlChannel* channel, const QString& reason);
    // The pairing side met a key that needs consent (the accepting side is held from its
    // construction: see awaitsConsent()).
    void consentNeeded(quillon::link::ControlChannel* channel);
    void profilesChanged(quillon::link::ControlChannel* channel);
    void ended(quillon::link::ControlChannel* channel, quillon::link::ControlChannel::End end);

private:
    void attach(Connection* connection);
    void onFrame(const Frame& frame);
    void onPairingStep(const QJsonObject& message);
    void onAcceptingStep(const QJsonObject& message);
    void onPairedMessage(const QJsonObject& message);
    void sendWelcome();
    void beginAccepting();
    void holdForConsent();
    bool onAsking();
    void becomePaired();
    void fail(const QString& reason);
    void onClosed();
    void onKeepAliveTick();

    std::shared_ptr<LinkState> state_;
    LinkSettings settings_;
    Role role_;
    Connection* connection_ = nullptr;
    PairedManager remote_;
    QByteArray nonce_;
    bool paired_ = false;
    bool done_ = false;
    bool awaitingConsent_ = false;
    bool heardAsking_ = false;
    QTimer handshakeTimer_;
    QTimer keepAliveTimer_;
    QElapsedTimer sinceLastFrame_;
};

}  // namespace quillon::link
