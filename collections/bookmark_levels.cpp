/*
 * Converts folder and bookmark rows into tiles and back, lists one level's sub-folders and
 * bookmarks through a temporary filter, builds the folder choices, and appends rows after a
 * duplicate-key check. A tile's kind is carried by its own text: a bookmark tile has the "URL"
 * badge, and a tile with "." notes leads up. favoriteOf maps a tile and its FolderStack level back
 * to the key the store needs to rename or delete it.
 */
#include "collections/bookmark_levels.h"

#include <QDateTime>
#include <QLocale>

namespace quillon {

namespace {

const QString kUpNotes = QStringLiteral(".");
const QString kBookmarkBadge = QStringLiteral("URL");

QString text(const Table& table, int field) { return table.field(field).toString(); }

// Runs `visit` on every row that passes the filter, then clears the filter again: other users
// of these tables rely on it being empty.
template <typename Visit>
void forEachFiltered(Table& table, const QVector<FilterCondition>& filter, Visit visit) {
    // The filter is cleared after the walk, leaving the table unfiltered for the whole-table
    // readers.
    table.setFilter(filter);
    for (table.first(); !table.eof(); table.next()) visit();
    table.setFilter({});
}

}  // namespace

// A folder tile has no badge, so tileKind reads it as a folder; a folder whose name trims to "."
// would read as the up tile.
Tile folderTile(const QString& name) { return Tile{name, name, name, QString()}; }

Tile bookmarkTile(const QString& urlName, const QString& url) {
    return Tile{url, url, urlName, kBookmarkBadge};
}

TileKind tileKind(const Tile& tile) {
    if (!tile.badge.isEmpty()) return TileKind::Bookmark;
    if (tile.notes.trimmed() == kUpNotes) return TileKind::Up;
    return TileKind::Folder;
}

Favorite favoriteOf(const Tile& tile, const FolderStack& level) {
    // Example: at a level showing "Work" whose parent is "Top", folder tile "Docs" gives (parent
    // "Work", folder "Docs"), and a bookmark tile gives (parent "Top", folder "Work", url =
    // caption).
    Favorite favorite{tileKind(tile), level.shownFolder, tile.notes, QString(), tile.notes};
    if (favorite.kind == TileKind::Bookmark) {
        favorite.parent = level.parentName();
        favorite.folder = level.shownFolder;
        favorite.url = tile.caption;
    }
    return favorite;
}

QVector<Tile> folderTilesIn(Table& folders, const QString& name) {
    QVector<Tile> tiles;
    // A closed table yields no tiles.
    if (!folders.active()) return tiles;
    // Only ParentFldr is filtered, so sub-folders of every folder named `name` match, whatever
    // that folder's own parent.
    forEachFiltered(folders, {{"ParentFldr", name}},
                    [&] { tiles << folderTile(text(folders, favfolders::Folder)); });
    return tiles;
}

QVector<Tile> bookmarkTilesIn(Table& bookmarks, const QString& parent, const QString& folder) {
    QVector<Tile> tiles;
    if (!bookmarks.active()) return tiles;
    forEachFiltered(bookmarks, {{"ParentFldr", parent}, {"Folder", folder}}, [&] {
        tiles << bookmarkTile(text(bookmarks, favdetl::URLName), text(bookmarks, favdetl::URL));
    });
    return tiles;
}

QVector<FolderChoice> folderChoices(Table& folders, const QString& delimiter) {
    QVector<FolderChoice> choices;
    if (!folders.active()) return choices;
    for (folders.first(); !folders.eof(); folders.next()) {
        const QString parent = text(folders, favfolders::ParentFldr);
        const QString folder = text(folders, favfolders::Folder);
        // Example with delimiter "/": parent "A", folder "B" gives "A/B"; a top-level folder
        // (empty parent) gives "/B".
        choices << FolderChoice{parent + delimiter + folder, parent, folder};
    }
    folders.first();
    return choices;
}

bool addFolderRow(Table& folders, const QString& parent, const QString& name) {
    // An exact (parent, name) match returns false with no append and no save.
    if (folders.locate({"ParentFldr", "Folder"}, {parent, name})) return false;
    folders.append();
    folders.setField(favfolders::ParentFldr, parent);
    folders.setField(favfolders::Folder, name);
    // Folder rows store the creation time as a QDateTime, while bookmark rows store a locale
    // short-format string.
    folders.setField(favfolders::DateCreated, QDateTime::currentDateTime());
    folders.post();
    folders.saveToFile();
    return true;
}

bool addBookmarkRow(Table& bookmarks, const QString& parent, const QString& folder,
                    const QString& urlName, const QString& url) {
    if (bookmarks.locate({"ParentFldr", "Folder", "URL"}, {parent, folder, url})) return false;
    bookmarks.append();
    bookmarks.setField(favdetl::ParentFldr, parent);
    bookmarks.setField(favdetl::Folder, folder);
    bookmarks.setField(favdetl::URLName, urlName);
    bookmarks.setField(favdetl::URL, url);
    bookmarks.setField(favdetl::DateCreated,
                       QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
    bookmarks.post();
    // Each added row is written at once.
    bookmarks.saveToFile();
    return true;
}

}  // namespace quillon
