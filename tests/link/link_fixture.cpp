/*
 * Builds test managers with short loopback settings, runs one discovery round, and pairs two
 * nodes. pair() uses discover() to find the target by identifier, asks to pair, then polls both
 * managers' paired lists until each names the other.
 */
#include "tests/link/link_fixture.h"

#include <QCoreApplication>

namespace quillon::link::testing {

// Starts from the environment so the run's port range applies, then shortens every timing so waits
// end quickly.
LinkSettings testSettings() {
    LinkSettings settings = LinkSettings::fromEnvironment();
    settings.loopbackOnly = true;
    settings.discoveryTime = std::chrono::milliseconds(300);
    settings.keepAliveInterval = std::chrono::milliseconds(100);
    settings.keepAliveTimeout = std::chrono::milliseconds(600);
    settings.operationTimeout = std::chrono::milliseconds(2000);
    return settings;
}

Node::Node(const QString& managerText, const QString& profileText, const LinkSettings& settings)
    : manager(settings), profile(&manager) {
    manager.setText(managerText);
    profile.setText(profileText);
    profile.setEnabled(true);
    manager.setEnabled(true);
}

QList<ManagerInfo> discover(Manager& from) {
    QSignalSpy ended(&from, &Manager::endManagersDiscovery);
    from.discoverManagers();
    // A round that does not end within 5000 ms yields an empty list, so callers then find nothing.
    if (!ended.wait(5000)) return {};
    return ended.first().first().value<QList<ManagerInfo>>();
}

bool isPairedWith(const Manager& manager, const Manager& other) {
    for (const ManagerInfo& paired : manager.pairedManagers())
        if (paired.id == other.identifier()) return true;
    return false;
}

// Returns false without trying to pair when discovery does not list `to`.
bool pair(Node& from, Node& to) {
    for (const ManagerInfo& found : discover(from.manager)) {
        if (found.id != to.manager.identifier()) continue;
        from.manager.pairManager(found);
        return waitUntil([&] {
            return isPairedWith(from.manager, to.manager) && isPairedWith(to.manager, from.manager);
        });
    }
    return false;
}

QStringList textsOf(const QList<ProfileInfo>& profiles) {
    QStringList texts;
    for (const ProfileInfo& profile : profiles) texts.append(profile.text);
    return texts;
}

}  // namespace quillon::link::testing
