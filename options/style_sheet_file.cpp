/*
 * Reads a style file's whole text as UTF-8, or nothing when it cannot be opened.
 */
#include "options/style_sheet_file.h"

#include <QFile>

namespace quillon {

std::optional<QString> readStyleSheet(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

}  // namespace quillon
