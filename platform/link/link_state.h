#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QSslConfiguration>
#include <QString>
#include <functional>
#include <optional>

#include "platform/link/resource_budget.h"
#include "platform/link/types.h"

namespace quillon::link {

// A manager this one is paired with: the token authenticates resource connections between
// the two, and its profiles are listed in the order it announced them.
struct PairedManager {
    ManagerInfo info;
    QByteArray token;
    // Digest of the certificate it showed when it paired; every connection under its
    // identifier must show the same.
    QByteArray key;
    QList<ProfileInfo> profiles;
};

using PasswordHandler = std::function<QString(const QString& remoteManagerId)>;

// What the caller's thread and the link's worker thread both read: identity, local profiles
// and the paired managers. Every member locks; nothing is held across a call out.
class LinkState {
public:
    explicit LinkState(QString ownId);

    QString ownId() const { return ownId_; }
    // Digest of this manager's own certificate.
    QByteArray ownKey() const;
    void setOwnKey(const QByteArray& key);
    // The TLS setup of every link connection; nothing when the link runs plain.
    std::optional<QSslConfiguration> tls() const;
    void setTls(const std::optional<QSslConfiguration>& tls);
    QString text() const;
    void setText(const QString& text);
    QString password() const;
    void setPassword(const QString& password);
    void setPasswordHandler(PasswordHandler handler);
    // Calls the handler on the calling thread; without a handler the password is empty.
    QString askPassword(const QString& remoteManagerId) const;

    void setLocalProfile(const QString& id, const QString& text, bool enabled);
    void removeLocalProfile(const QString& id);
    bool isLocalProfileEnabled(const QString& id) const;
    QList<ProfileInfo> announcedProfiles() const;

    // A new manager goes to the end of the list; a known one keeps its place.
    void addPaired(const PairedManager& manager);
    void updateProfiles(const QString& managerId, const QList<ProfileInfo>& profiles);
    bool removePaired(const QString& managerId);
    std::optional<PairedManager> paired(const QString& managerId) const;
    std::optional<PairedManager> ownerOfProfile(const QString& profileId) const;
    QList<ManagerInfo> pairedManagers() const;
    QList<ProfileInfo> remoteProfiles() const;
    void clearPaired();

    // The key a manager identifier was first paired with stays bound to it: true when `key`
    // is that key, or when the identifier had none yet and is now bound to it.
    bool bindKey(const QString& managerId, const QByteArray& key);
    // True unless the identifier is bound to another key.
    bool keyMatches(const QString& managerId, const QByteArray& key) const;

    // With consent required, a manager pairs only once the user has accepted its key (or
    // accepted it in an earlier run: the caller hands those keys over).
    void setConsentRequired(bool required);
    void setAcceptedKeys(const QSet<QByteArray>& keys);
    void acceptKey(const QByteArray& key);
    bool needsConsent(const QByteArray& key) const;

    ResourceBudget& budget() { return budget_; }

private:
    struct LocalProfile {
        QString id;
        QString text;
        bool enabled = false;
    };

    const QString ownId_;
    mutable QMutex mutex_;
    QString text_;
    QString password_;
    PasswordHandler passwordHandler_;
    QList<LocalProfile> localProfiles_;
    QList<PairedManager> paired_;
    QByteArray ownKey_;
    std::optional<QSslConfiguration> tls_;
    QHash<QString, QByteArray> boundKeys_;
    bool consentRequired_ = false;
    QSet<QByteArray> acceptedKeys_;
    ResourceBudget budget_;
};

}  // namespace quillon::link
