/*
 * Builds ../share/quillon/<name> from the executable's folder: for /opt/q/bin and styles,
 * /opt/q/share/quillon/styles/.
 */
#include "app/install_paths.h"

#include <QCoreApplication>
#include <QDir>

namespace quillon {

QString installedFolder(const QString& name) {
    const QDir bin(QCoreApplication::applicationDirPath());
    return QDir::cleanPath(bin.absoluteFilePath("../share/quillon/" + name)) + "/";
}

}  // namespace quillon
