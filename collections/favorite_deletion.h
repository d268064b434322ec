#pragma once

class QWidget;

namespace quillon {

class BookmarkStore;
struct Favorite;

// Asks whether to delete what a tile stands for (for a folder that holds anything, a second
// question names how much goes with it) and deletes it from the store. True when deleted;
// the up tile is never deleted.
bool askToDeleteFavorite(BookmarkStore& store, const Favorite& favorite, QWidget* asker);

}  // namespace quillon
