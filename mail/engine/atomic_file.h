#pragma once

#include <QByteArray>
#include <QString>

namespace quillon {

// Writes `bytes` to a temporary file in the target's folder and renames it over `path`, so that
// readers see the old file or the new one, never a part, and a link standing at `path` is
// replaced rather than followed. On failure nothing at `path` changes and `error` says why.
bool replaceFileAtomically(const QString& path, const QByteArray& bytes, QString* error);

}  // namespace quillon
