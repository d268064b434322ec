/*
 * Holds the identity, password, local profiles, paired managers, key bindings and consent settings
 * shared by the caller's thread and the link's worker thread, all behind one mutex. Every member
 * takes that lock for its whole body, except askPassword, which copies the handler under the lock
 * and calls it afterwards, so the handler can call back into this object. Local profiles and
 * paired managers are lists searched by identifier. Their setters replace a matching entry in
 * place or append a new one. boundKeys_ ties each manager identifier to the first key seen with
 * it, and acceptedKeys_ decides whether pairing needs the user's consent.
 */
#include "platform/link/link_state.h"

#include <QMutexLocker>
#include <algorithm>

namespace quillon::link {

namespace {
// Size of boundKeys_ at which bindKey starts dropping bindings of unpaired managers.
constexpr qsizetype kMostBoundKeys = 1024;
}  // namespace

LinkState::LinkState(QString ownId) : ownId_(std::move(ownId)) {}

QString LinkState::text() const {
    QMutexLocker lock(&mutex_);
    return text_;
}

void LinkState::setText(const QString& text) {
    QMutexLocker lock(&mutex_);
    text_ = text;
}

QString LinkState::password() const {
    QMutexLocker lock(&mutex_);
    return password_;
}

void LinkState::setPassword(const QString& password) {
    QMutexLocker lock(&mutex_);
    password_ = password;
}

void LinkState::setPasswordHandler(PasswordHandler handler) {
    QMutexLocker lock(&mutex_);
    passwordHandler_ = std::move(handler);
}

QString LinkState::askPassword(const QString& remoteManagerId) const {
    PasswordHandler handler;
    {
        QMutexLocker lock(&mutex_);
        handler = passwordHandler_;
    }
    // Runs without the lock held; an unset handler yields an empty password.
    return handler ? handler(remoteManagerId) : QString();
}

// An existing id keeps its place in the list and only its text and enabled flag change.
void LinkState::setLocalProfile(const QString& id, const QString& text, bool enabled) {
    QMutexLocker lock(&mutex_);
    for (LocalProfile& profile : localProfiles_) {
        if (profile.id == id) {
            profile.text = text;
            profile.enabled = enabled;
            return;
        }
    }
    localProfiles_.append({id, text, enabled});
}

void LinkState::removeLocalProfile(const QString& id) {
    QMutexLocker lock(&mutex_);
    localProfiles_.removeIf([&](const LocalProfile& profile) { return profile.id == id; });
}

// An unknown id counts as disabled.
bool LinkState::isLocalProfileEnabled(const QString& id) const {
    QMutexLocker lock(&mutex_);
    for (const LocalProfile& profile : localProfiles_)
        if (profile.id == id) return profile.enabled;
    return false;
}

QList<ProfileInfo> LinkState::announcedProfiles() const {
    QMutexLocker lock(&mutex_);
    QList<ProfileInfo> profiles;
    for (const LocalProfile& profile : localProfiles_)
        if (profile.enabled) profiles.append({profile.id, profile.text, ownId_});
    return profiles;
}

void LinkState::addPaired(const PairedManager& manager) {
    QMutexLocker lock(&mutex_);
    for (PairedManager& known : paired_) {
        if (known.info.id == manager.info.id) {
            known = manager;
            return;
        }
    }
    paired_.append(manager);
}

void LinkState::updateProfiles(const QString& managerId, const QList<ProfileInfo>& profiles) {
    QMutexLocker lock(&mutex_);
    // An unknown managerId changes nothing.
    for (PairedManager& known : paired_)
        if (known.info.id == managerId) known.profiles = profiles;
}

bool LinkState::removePaired(const QString& managerId) {
    QMutexLocker lock(&mutex_);
    // removeIf returns the number removed, so the result is true only when the identifier was
    // paired.
    return paired_.removeIf([&](const PairedManager& m) { return m.info.id == managerId; }) > 0;
}

std::optional<PairedManager> LinkState::paired(const QString& managerId) const {
    QMutexLocker lock(&mutex_);
    for (const PairedManager& known : paired_)
        if (known.info.id == managerId) return known;
    return std::nullopt;
}

std::optional<PairedManager> LinkState::ownerOfProfile(const QString& profileId) const {
    QMutexLocker lock(&mutex_);
    // If two paired managers list the same profile id, the one paired first is returned.
    for (const PairedManager& known : paired_)
        for (const ProfileInfo& profile : known.profiles)
            if (profile.id == profileId) return known;
    return std::nullopt;
}

QList<ManagerInfo> LinkState::pairedManagers() const {
    QMutexLocker lock(&mutex_);
    QList<ManagerInfo> managers;
    for (const PairedManager& known : paired_) managers.append(known.info);
    return managers;
}

QList<ProfileInfo> LinkState::remoteProfiles() const {
    QMutexLocker lock(&mutex_);
    QList<ProfileInfo> profiles;
    // Lists are joined in the order the managers were paired.
    for (const PairedManager& known : paired_) profiles += known.profiles;
    return profiles;
}

void LinkState::clearPaired() {
    QMutexLocker lock(&mutex_);
    paired_.clear();
}

QByteArray LinkState::ownKey() const {
    QMutexLocker lock(&mutex_);
    return ownKey_;
}

void LinkState::setOwnKey(const QByteArray& key) {
    QMutexLocker lock(&mutex_);
    ownKey_ = key;
}

std::optional<QSslConfiguration> LinkState::tls() const {
    QMutexLocker lock(&mutex_);
    return tls_;
}

void LinkState::setTls(const std::optional<QSslConfiguration>& tls) {
    QMutexLocker lock(&mutex_);
    tls_ = tls;
}

bool LinkState::bindKey(const QString& managerId, const QByteArray& key) {
    QMutexLocker lock(&mutex_);
    const auto bound = boundKeys_.constFind(managerId);
    // An identifier that is already bound is never rebound; the result only says whether the key
    // is the same.
    if (bound != boundKeys_.constEnd()) return bound.value() == key;
    // Identifiers are drawn anew at each start, so bindings of managers no longer paired
    // are let go once there are many.
    if (boundKeys_.size() >= kMostBoundKeys) {
        // Only bindings of identifiers absent from paired_ are erased. With 1024 bindings of which
        // 3 are paired, 3 remain before the new one is added; if all are paired, nothing is
        // erased.
        for (auto it = boundKeys_.begin(); it != boundKeys_.end();) {
            const bool isPaired = std::any_of(paired_.begin(), paired_.end(),
                                              [&](const auto& m) { return m.info.id == it.key(); });
            // erase() returns the iterator after the removed entry, so the loop neither skips an
            // entry nor uses an invalidated iterator.
            it = isPaired ? std::next(it) : boundKeys_.erase(it);
        }
    }
    boundKeys_.insert(managerId, key);
    return true;
}

bool LinkState::keyMatches(const QString& managerId, const QByteArray& key) const {
    QMutexLocker lock(&mutex_);
    const auto bound = boundKeys_.constFind(managerId);
    // An identifier with no binding matches any key.
    return bound == boundKeys_.constEnd() || bound.value() == key;
}

void LinkState::setConsentRequired(bool required) {
    QMutexLocker lock(&mutex_);
    consentRequired_ = required;
}

void LinkState::setAcceptedKeys(const QSet<QByteArray>& keys) {
    QMutexLocker lock(&mutex_);
    acceptedKeys_ = keys;
}

void LinkState::acceptKey(const QByteArray& key) {
    QMutexLocker lock(&mutex_);
    acceptedKeys_.insert(key);
}

bool LinkState::needsConsent(const QByteArray& key) const {
    QMutexLocker lock(&mutex_);
    // With consent off, this is false for every key.
    return consentRequired_ && !acceptedKeys_.contains(key);
}

}  // namespace quillon::link
