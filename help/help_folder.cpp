/*
 * Resolves a help page name against a folder's files: an exact existing name is kept, otherwise
 * the first file name equal to it ignoring case is used.
 */
#include "help/help_folder.h"

#include <QDir>
#include <QFileInfo>

namespace quillon::help {

QString pageInFolder(const QString& folder, const QString& page) {
    const QDir dir(folder);
    if (page.isEmpty() || QFileInfo(dir.filePath(page)).isFile()) return page;
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& file : files) {
        if (file.compare(page, Qt::CaseInsensitive) == 0) return file;
    }
    return page;
}

}  // namespace quillon::help
