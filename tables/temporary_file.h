#pragma once

#include <QString>

// Table files are written beside their target under a hidden temporary name, synced and renamed
// over it, so that the target is either as it was or the whole new file.
namespace quillon::tablefile {

struct TemporaryFile {
    QString path;   // empty when the file could not be created
    int error = 0;  // then the errno of the failing call
};

// A new empty file ".<target's name>.<random>.tmp" beside `target`, with the mode the finished
// file keeps: 0600 when `ownerOnly`, else the target's own mode when it exists.
TemporaryFile createTemporaryBeside(const QString& target, bool ownerOnly);

// Flushes the file or folder at `path`, opened with `flags`, to disk; nothing when it cannot be
// opened.
void syncPath(const QString& path, int flags);

}  // namespace quillon::tablefile
