#pragma once

#include "collections/folder_stack.h"
#include "platform/tiles/tile.h"

class QLabel;

namespace quillon {

class TileList;

// One view of the bookmark store: a tile list that shows one folder level of the bookmarks
// window's two tables at a time and walks the tree by clicks. The main window and the
// bookmarks window each own one, with its own place in the tree.
class BookmarkView {
public:
    // The main window's up tile shows no caption; the bookmarks window's shows ".".
    enum class UpTileCaption { Dot, None };

    BookmarkView(TileList* tiles, UpTileCaption captionOfUp);

    FolderStack Folders;

    // Rebuilds the list: the up tile below the top level, then the folders of this level.
    void LoadBookMarks();
    // Appends the bookmarks of this level.
    void LoadBookMarkURLs();
    void LoadLevel();
    // Opens the selected bookmark, or walks up or into the selected folder.
    void BookMarkSelected();

    void addTile(const Tile& tile);

    // The label that says why a bookmark did not open; the main window's status label until
    // set.
    void setStatusLabel(QLabel* label) { statusLabel = label; }

private:
    TileList* list;
    UpTileCaption upCaption;
    QLabel* statusLabel = nullptr;
};

}  // namespace quillon
