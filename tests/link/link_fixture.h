#pragma once

#include <QList>
#include <QSignalSpy>
#include <functional>
#include <memory>
#include <ostream>

#include "platform/link/app_profile.h"
#include "platform/link/manager.h"
#include "tests/support/qt_printers.h"
#include "tests/support/wait_until.h"

namespace quillon::link::testing {

// Loopback, this program's own discovery ports (QUILLON_LINK_PORTS, set by the test run) and
// short times so that waits end quickly.
LinkSettings testSettings();

// The shared wait with a shorter limit: the settings above make every exchange quick.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000) {
    return quillon::testing::waitUntil(condition, timeoutMs);
}

// A manager with one enabled app profile, as the browser and the companion app have.
struct Node {
    explicit Node(const QString& managerText, const QString& profileText,
                  const LinkSettings& settings = testSettings());

    Manager manager;
    AppProfile profile;
};

// Discovers from `from` and returns what the one end-of-discovery event listed.
QList<ManagerInfo> discover(Manager& from);
bool isPairedWith(const Manager& manager, const Manager& other);
// Pairs `from` with `to` and waits until both list each other's profiles.
bool pair(Node& from, Node& to);
QStringList textsOf(const QList<ProfileInfo>& profiles);

}  // namespace quillon::link::testing
