#pragma once

#include <QDir>

namespace quillon::bench {

// How much a made data folder holds.
struct FolderSize {
    int visits;     // History.cds, a page a minute
    int folders;    // bookmark folders, a tenth of them at the top
    int bookmarks;  // spread over the folders in turn
    int lists;
    int perList;  // addresses in each list
    int passwords;
};

// The large folder of the start-up benchmarks, and the same ten times over.
constexpr FolderSize kLargeFolder{100000, 200, 5000, 500, 20, 0};
constexpr FolderSize kTenfoldFolder{1000000, 2000, 50000, 5000, 100, 10000};

// Writes the history, bookmark, list and password tables of a data folder into `dir`.
void makeDataFolder(const QDir& dir, const FolderSize& size);

}  // namespace quillon::bench
