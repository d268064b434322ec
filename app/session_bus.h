#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace quillon {

// Where the D-Bus library would look for the session bus, as far as it decides before trying.
struct SessionBusPlaces {
    bool addressGiven = false;  // DBUS_SESSION_BUS_ADDRESS is set
    QString runtimeFolder;      // XDG_RUNTIME_DIR, which may hold the user bus's socket
    QString searchPath;         // PATH
    QString busBinFolder;       // where the D-Bus library runs dbus-launch from first
};

// With no session bus named and no user bus socket, the D-Bus library's last resort is X11
// autolaunch: it forks this whole process to run dbus-launch, even when none is installed, and
// the main thread then pays for every page it writes again while it builds the windows. When
// that can only fail, the address to set instead: one no client connects to, so the
// accessibility bridge gives up at once, as it would have after the failed launch.
std::optional<QByteArray> hopelessSessionBusAddress(const SessionBusPlaces& places);

// Sets DBUS_SESSION_BUS_ADDRESS from the above for this process; before the application object.
void declareHopelessSessionBus();

}  // namespace quillon
