#include "app/session_bus.h"

#include <QDir>
#include <QFileInfo>

namespace quillon {

namespace {

bool holdsProgram(const QString& folder, const QString& name) {
    const QFileInfo program(QDir(folder).filePath(name));
    return program.isFile() && program.isExecutable();
}

}  // namespace

std::optional<QByteArray> hopelessSessionBusAddress(const SessionBusPlaces& places) {
    if (places.addressGiven) return std::nullopt;
    if (!places.runtimeFolder.isEmpty() && QFileInfo::exists(places.runtimeFolder + "/bus"))
        return std::nullopt;
    const QString launcher = QStringLiteral("dbus-launch");
    if (holdsProgram(places.busBinFolder, launcher)) return std::nullopt;
    for (const QString& folder : places.searchPath.split(u':', Qt::SkipEmptyParts)) {
        if (holdsProgram(folder, launcher)) return std::nullopt;
    }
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
