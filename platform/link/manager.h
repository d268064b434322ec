#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <chrono>
#include <memory>
#include <optional>

#include "platform/link/link_state.h"
#include "platform/link/settings.h"
#include "platform/link/types.h"

namespace quillon::link {

class AppProfile;
class Engine;

// A device-link manager: it makes itself known on the local network under its text, discovers
// other managers, pairs with them and keeps its app profiles in touch with theirs. Its network
// work runs on a worker thread of its own; its signals reach the thread it was created on.
class Manager : public QObject {
    Q_OBJECT
public:
    explicit Manager(LinkSettings settings = LinkSettings::fromEnvironment(),
                     QObject* parent = nullptr);
    ~Manager() override;

    QString identifier() const;
    QString text() const;
    void setText(const QString& text);

    // The password demanded from managers that pair with this one; empty demands none.
    void setPassword(const QString& password);
    // Answers the password request of a manager this one pairs with. Called on the worker
    // thread: the handler must only compute its answer.
    void setPasswordHandler(PasswordHandler handler);

    // Where the link's TLS key and certificate are kept (made there at the first enabling);
    // takes effect at the next enabling. Without one, each run has a key of its own.
    void setIdentityFolder(const QString& folder);

    // With consent required, a manager whose key is not among the accepted ones pairs only
    // after pairingRequested() has been answered with answerPairing(key, true); a refusal, no
    // answer within the question's time limit or disabling binds nothing. Off by default.
    void setConsentRequired(bool required);
    // Keys accepted in earlier runs (certificate digests); they pair without a question.
    void setAcceptedKeys(const QSet<QByteArray>& keys);
    void answerPairing(const QByteArray& key, bool accepted);
    // A key refused with No is refused without a question for the rest of the run, unless
    // the user looks for devices again: then it is asked about once more.
    void forgetRefusedKeys();
    // The fingerprint of this manager's own key once enabled, as peers are shown it.
    QString keyFingerprint() const;

    bool isEnabled() const { return enabled_; }
    // Enabling takes the first free discovery port of the range; false when none is free or
    // the TLS identity cannot be read or made.
    bool setEnabled(bool enabled);
    const LinkSettings& settings() const { return settings_; }
    quint16 discoveryPort() const;

    // Ends with one endManagersDiscovery() after the search time.
    void discoverManagers(std::optional<std::chrono::milliseconds> time = std::nullopt);
    // Ends with managerPaired() and endProfilesDiscovery(), or with pairingFailed().
    void pairManager(const ManagerInfo& manager);
    void unpairManager(const ManagerInfo& manager);
    QList<ManagerInfo> pairedManagers() const;
    // Profiles of all paired managers: managers in the order they were paired, each one's
    // profiles in the order it announced them.
    QList<ProfileInfo> remoteProfiles() const;

signals:
    void endManagersDiscovery(const QList<quillon::link::ManagerInfo>& managers);
    void managerPaired(const quillon::link::ManagerInfo& manager);
    void pairingFailed(const quillon::link::ManagerInfo& manager, const QString& reason);
    void endProfilesDiscovery(const QList<quillon::link::ProfileInfo>& profiles);
    // A paired manager said goodbye or stopped answering; it is no longer paired.
    void remoteManagerShutdown(const QString& managerId);
    // A paired manager unpaired this one.
    void managerUnpaired(const quillon::link::ManagerInfo& manager);
    // One at a time; later ones wait until the question is answered or withdrawn.
    void pairingRequested(const quillon::link::PairingRequest& request);
    // The question about the key timed out or nobody waits for it any more.
    void pairingWithdrawn(const QByteArray& key);

private:
    friend class AppProfile;
    void addProfile(AppProfile* profile);
    void removeProfile(AppProfile* profile);
    void profilesChanged();
    void deliver(const QString& profileId, const ReceivedResource& resource);
    std::shared_ptr<LinkState> state() const { return state_; }

    LinkSettings settings_;
    std::shared_ptr<LinkState> state_;
    QThread thread_;
    Engine* engine_;
    bool enabled_ = false;
    QList<QPointer<AppProfile>> profiles_;
};

}  // namespace quillon::link
