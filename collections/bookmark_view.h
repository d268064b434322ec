#pragma once

#include <functional>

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
    // Opens a bookmark's address in a new tab; `status` says why it did not open (nullptr: the
    // main window's status line).
    using AddressOpener = std::function<void(const QString& address, QLabel* status)>;

    BookmarkView(TileList* tiles, UpTileCaption captionOfUp);

    // Where the view stands in the folder tree.
    const FolderStack& folders() const { return folders_; }

    // Shows this store's rows from now on; until then the view shows no folders or bookmarks.
    void follow(BookmarkStore& shown);
    void setAddressOpener(AddressOpener opener) { openAddress_ = std::move(opener); }

    // Rebuilds the list: the up tile below the top level, then the folders of this level.
    void showFolders();
    // Appends the bookmarks of this level.
    void showBookmarks();
    void showLevel();
    // Opens the selected bookmark, or walks up or into the selected folder.
    void openSelected();

    // The label that says why a bookmark did not open; the main window's status label until
    // set.
    void setStatusLabel(QLabel* label) { statusLabel_ = label; }

private:
    void addTile(const Tile& tile);

    TileList* list_;
    BookmarkStore* store_ = nullptr;
    UpTileCaption upCaption_;
    QLabel* statusLabel_ = nullptr;
    FolderStack folders_;
    AddressOpener openAddress_;
};

}  // namespace quillon
