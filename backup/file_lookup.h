#pragma once

#include <QString>

// File names looked up the way the backup folders are read: without regard to letter case.
namespace quillon::backup {

// The path of the file in `folder` named `name`, ignoring letter case; the exact spelling wins
// when several match. Empty when there is none.
QString findIgnoringCase(const QString& folder, const QString& name);

// True when both paths name one existing file (the same device and inode).
bool sameFile(const QString& first, const QString& second);

}  // namespace quillon::backup
