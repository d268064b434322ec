/*
 * Decides, before the application object exists, whether a session bus can only fail to be found.
 * If so, it sets DBUS_SESSION_BUS_ADDRESS to an address no client connects to.
 * hopelessSessionBusAddress decides from a SessionBusPlaces alone; declareHopelessSessionBus fills
 * that from the environment.
 */
#include "app/session_bus.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace quillon {

std::optional<QByteArray> hopelessSessionBusAddress(const SessionBusPlaces& places) {
    if (places.addressGiven) return std::nullopt;
    // An empty XDG_RUNTIME_DIR skips the socket check rather than testing "/bus".
    if (!places.runtimeFolder.isEmpty() && QFileInfo::exists(places.runtimeFolder + "/bus"))
        return std::nullopt;
    // The bus library's folder is searched before PATH. Empty entries are dropped: "/usr/bin" with
    // PATH "/opt/x::/bin" gives "/usr/bin", "/opt/x", "/bin".
    const QStringList folders =
        QStringList{places.busBinFolder} + places.searchPath.split(u':', Qt::SkipEmptyParts);
    if (!QStandardPaths::findExecutable(QStringLiteral("dbus-launch"), folders).isEmpty())
        return std::nullopt;
    return QByteArrayLiteral("disabled:");
}

void declareHopelessSessionBus() {
    const SessionBusPlaces places{qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"),
                                  qEnvironmentVariable("XDG_RUNTIME_DIR"),
                                  qEnvironmentVariable("PATH"), QStringLiteral("/usr/bin")};
    if (const std::optional<QByteArray> address = hopelessSessionBusAddress(places))
        qputenv("DBUS_SESSION_BUS_ADDRESS", *address);
}

}  // namespace quillon
