#pragma once

#include <QString>
#include <optional>

namespace quillon {

// The text of a style file; nothing when the file cannot be read.
std::optional<QString> readStyleSheet(const QString& path);

}  // namespace quillon
