#include "platform/link/link_state.h"

#include <QMutexLocker>

namespace quillon::link {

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
    return handler ? handler(remoteManagerId) : QString();
}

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
    for (PairedManager& known : paired_)
        if (known.info.id == managerId) known.profiles = profiles;
}

bool LinkState::removePaired(const QString& managerId) {
    QMutexLocker lock(&mutex_);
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
    for (const PairedManager& known : paired_) profiles += known.profiles;
    return profiles;
}

void LinkState::clearPaired() {
    QMutexLocker lock(&mutex_);
    paired_.clear();
}

}  // namespace quillon::link
