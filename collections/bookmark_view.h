#pragma once

#include "collections/folder_stack.h"
#include "platform/tiles/tile.h"

class QLabel;

namespace quillon {

class BookmarkStore;
class TileList;

// One view of the bookmark store: a tile list that shows one folder level at a time and walks
// the tree by clicks. The main window and the bookmarks window each own one, with its own place
// in the tree. Once it follows a store it shows every change at once: an add to the level it
// shows appends a tile, any other change shows the level again (leaving a removed folder and
// following a renamed one first).
class BookmarkView {
public:
    // The main window's up tile shows no caption; the bookmarks window's shows ".".
    enum class UpTileCaption { Dot, None };

    BookmarkView(TileList* tiles, UpTileCaption captionOfUp);

    FolderStack Folders;

    // Shows this store's rows from now on; until then the view shows no folders or bookmarks.
    void follow(BookmarkStore& shown);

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
    BookmarkStore* store = nullptr;
    UpTileCaption upCaption;
    QLabel* statusLabel = nullptr;
};

}  // namespace quillon
