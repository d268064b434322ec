/*
 * Builds paths inside the program folders and the settings a new data folder starts with.
 */
#include "settings/settings.h"

#include <QDir>

namespace quillon {

QString ProgramFolders::styleFile(const QString& name) const { return QDir(styles).filePath(name); }

Settings Settings::defaults(const ProgramFolders& folders) {
    Settings settings;
    settings.downloadFolder = folders.dataFile("Downloads");
    return settings;
}

}  // namespace quillon
