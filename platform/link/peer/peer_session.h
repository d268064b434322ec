#pragma once

#include <QObject>

#include "platform/link/app_profile.h"
#include "platform/link/manager.h"
#include "platform/link/peer/peer_options.h"

namespace quillon::link::peer {

// The companion's run: enables its manager and profile, discovers and pairs as told, sends
// the queued resources to the first matching profile and ends when its exit condition holds.
class PeerSession : public QObject {
    Q_OBJECT
public:
    explicit PeerSession(PeerOptions options, QObject* parent = nullptr);

    // False when the manager could not be enabled.
    bool start();
    // A send that never ran counts as failed.
    int exitCode() const { return exitCode_ != 0 || sendsDone_ ? exitCode_ : 2; }

signals:
    void finished();

private:
    void onDiscovered(const QList<ManagerInfo>& managers);
    void onProfiles(const QList<ProfileInfo>& profiles);
    void onResource(const ReceivedResource& resource);
    void sendPending();
    bool isPairedWithWanted() const;
    void checkDone();
    void finish(int code);

    PeerOptions options_;
    Manager manager_;
    AppProfile profile_;
    int received_ = 0;
    int exitCode_ = 0;
    bool sendsDone_ = false;
    bool finished_ = false;
};

}  // namespace quillon::link::peer
