#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QTcpServer>
#include <atomic>
#include <memory>

#include "platform/link/control_channel.h"
#include "platform/link/discovery.h"
#include "platform/link/link_state.h"
#include "platform/link/settings.h"

namespace quillon::link {

// The network side of a manager, living on the manager's worker thread: discovery, the TCP
// listener, the control channels of the pairings and the incoming resources. The manager
// calls it through queued invocations and hears from it through its signals.
class Engine : public QObject {
    Q_OBJECT
public:
    Engine(std::shared_ptr<LinkState> state, const LinkSettings& settings);

    Q_INVOKABLE bool enable();
    // Says goodbye to every paired manager and closes everything.
    Q_INVOKABLE void disable();
    Q_INVOKABLE void discover(qint64 milliseconds);
    Q_INVOKABLE void pair(const quillon::link::ManagerInfo& remote);
    // The shared state no longer lists the manager; this tells it and closes the channel.
    Q_INVOKABLE void unpair(const QString& managerId);
    Q_INVOKABLE void announceProfiles();

    quint16 discoveryPort() const { return discoveryPort_; }

signals:
    void discoveryFinished(const QList<quillon::link::ManagerInfo>& managers);
    void managerPaired(const quillon::link::ManagerInfo& manager);
    void pairingFailed(const quillon::link::ManagerInfo& manager, const QString& reason);
    void profilesChanged();
    void remoteShutdown(const QString& managerId);
    void remoteUnpaired(const quillon::link::ManagerInfo& manager);
    void resourceArrived(const QString& profileId, const quillon::link::ReceivedResource& resource);

private:
    void acceptConnections();
    void route(Connection* connection, const Frame& first);
    void acceptResource(Connection* connection, const QJsonObject& hello);
    void watch(ControlChannel* channel);
    void onPaired(ControlChannel* channel);
    void onPairingFailed(ControlChannel* channel, const QString& reason);
    void onEnded(ControlChannel* channel, ControlChannel::End end);
    bool keepsExisting(const ControlChannel* existing, const ControlChannel* fresh) const;

    std::shared_ptr<LinkState> state_;
    LinkSettings settings_;
    Discovery* discovery_;
    QTcpServer* server_;
    QHash<QString, ControlChannel*> channels_;
    QSet<ControlChannel*> handshakes_;
    int waitingConnections_ = 0;
    std::atomic<quint16> discoveryPort_{0};
    quint16 listenPort_ = 0;
};

}  // namespace quillon::link
