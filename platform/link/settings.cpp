/*
 * Builds the link settings from two environment variables. It checks a "FIRST-LAST" port range
 * before adopting it. fromEnvironment ignores a refused range, so the defaults stay.
 */
#include "platform/link/settings.h"

#include <QStringList>

namespace quillon::link {

namespace {
constexpr int kMostPorts = 64;
}

LinkSettings LinkSettings::fromEnvironment() {
    LinkSettings settings;
    // Only the exact value "1" turns loopback on.
    settings.loopbackOnly = qEnvironmentVariable("QUILLON_LINK_LOOPBACK") == QLatin1String("1");
    const QString ports = qEnvironmentVariable("QUILLON_LINK_PORTS");
    if (!ports.isEmpty()) settings.setPortRange(ports);
    return settings;
}

bool LinkSettings::setPortRange(const QString& range) {
    const QStringList bounds = range.trimmed().split(QLatin1Char('-'));
    if (bounds.size() != 2) return false;
    bool firstOk = false;
    bool lastOk = false;
    const int first = bounds[0].toInt(&firstOk);
    const int last = bounds[1].toInt(&lastOk);
    // For example, "41810-41819" gives 10 ports and is kept. "1-65" gives 65 ports and is refused.
    // A refused range leaves both ports unchanged.
    if (!firstOk || !lastOk || first < 1 || last > 65535 || first > last ||
        last - first + 1 > kMostPorts)
        return false;
    firstPort = quint16(first);
    lastPort = quint16(last);
    return true;
}

}  // namespace quillon::link
