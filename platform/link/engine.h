#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <atomic>
#include <memory>

#include "platform/link/control_channel.h"
#include "platform/link/discovery.h"
#include "platform/link/link_state.h"
#include "platform/link/settings.h"
#include "platform/link/tls_server.h"
#include "platform/link/waiting_room.h"

namespace quillon::link {

// The network side of a manager, living on the manager's worker thread: discovery, the TCP
// listener, the control channels of the pairings and the incoming resources. The manager
// calls it through queued invocations and hears from it through its signals.
class Engine : public QObject {
    Q_OBJECT
public:
    Engine(std::shared_ptr<LinkState> state, const LinkSettings& settings);

    // Makes or reads the TLS identity in the folder the first time, then listens.
    bool enable(const QString& identityFolder);
    // Says goodbye to every paired manager and closes everything.
    Q_INVOKABLE void disable();
    Q_INVOKABLE void discover(qint64 milliseconds);
    Q_INVOKABLE void pair(const quillon::link::ManagerInfo& remote);
    // The shared state no longer lists the manager; this tells it and closes the channel.
    Q_INVOKABLE void unpair(const QString& managerId);
    Q_INVOKABLE void announceProfiles();
    // The user's answer about a key; an answer that comes after its question was withdrawn
    // only accepts the key for the next pairing.
    Q_INVOKABLE void answerConsent(const QByteArray& key, bool accepted);
    Q_INVOKABLE void forgetRefusedKeys() { declinedKeys_.clear(); }

    quint16 discoveryPort() const { return discoveryPort_; }

signals:
    void discoveryFinished(const QList<quillon::link::ManagerInfo>& managers);
    void managerPaired(const quillon::link::ManagerInfo& manager);
    void pairingFailed(const quillon::link::ManagerInfo& manager, const QString& reason);
    void profilesChanged();
    void remoteShutdown(const QString& managerId);
    void remoteUnpaired(const quillon::link::ManagerInfo& manager);
    // One question at a time: a pairing waits for the user's consent to the key.
    void consentRequested(const quillon::link::PairingRequest& request);
    // The question about the key is void: it timed out or every pairing waiting for it ended.
    void consentWithdrawn(const QByteArray& key);
    void resourceArrived(const QString& profileId, const quillon::link::ReceivedResource& resource);

private:
    bool prepareTls(const QString& identityFolder);
    void acceptConnections();
    void pauseAccepting();
    void route(Connection* connection, const Frame& first);
    void acceptHello(Connection* connection, const QJsonObject& hello);
    void acceptResource(Connection* connection, const QJsonObject& hello);
    void refuse(Connection* connection, const QString& reason);
    void dropResourcesFrom(const QString& managerId);
    void announceProfileChange();
    void watch(ControlChannel* channel);
    void onPaired(ControlChannel* channel);
    void onPairingFailed(ControlChannel* channel, const QString& reason);
    void onEnded(ControlChannel* channel, ControlChannel::End end);
    void forgetHandshake(ControlChannel* channel);
    void onConsentNeeded(ControlChannel* channel);
    void endConsent(bool accepted, const QString& refusal);
    bool keepsExisting(const ControlChannel* existing, const ControlChannel* fresh) const;

    std::shared_ptr<LinkState> state_;
    LinkSettings settings_;
    Discovery* discovery_;
    TlsServer* server_;
    WaitingRoom* waiting_;
    QHash<QString, ControlChannel*> channels_;
    QSet<ControlChannel*> handshakes_;
    // Handshakes other managers opened with this one, oldest first.
    QList<ControlChannel*> acceptedHandshakes_;
    bool tlsReady_ = false;
    QTimer profilesTimer_;
    // The key the user is being asked about, the pairings waiting for the answer and the keys
    // refused in this run (asked about no more).
    QByteArray askedKey_;
    QList<QPointer<ControlChannel>> awaitingConsent_;
    QTimer consentTimer_;
    QSet<QByteArray> declinedKeys_;
    std::atomic<quint16> discoveryPort_{0};
    quint16 listenPort_ = 0;
};

}  // namespace quillon::link
