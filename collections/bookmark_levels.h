#pragma once

#include <QString>
#include <QVector>

#include "collections/folder_stack.h"
#include "platform/tiles/tile.h"
#include "tables/table.h"

namespace quillon {

// Field positions of FavFolders.cds and FavDetl.cds.
namespace favfolders {
enum Field { ID, ParentFldr, Folder, DateCreated };
}
namespace favdetl {
enum Field { ID, ParentFldr, Folder, URLName, URL, DateCreated };
}

enum class TileKind { Bookmark, Up, Folder };

Tile folderTile(const QString& name);
Tile bookmarkTile(const QString& urlName, const QString& url);
// A bookmark tile wears a badge; a tile whose trimmed notes are "." leads up; any other is a
// folder, named by its notes.
TileKind tileKind(const Tile& tile);

// What a tile of a view shows at the view's level: a folder (parent, folder), or a bookmark
// (parent, folder, url) of its folder; `name` is the folder's or page's name as shown.
struct Favorite {
    TileKind kind = TileKind::Up;
    QString parent;
    QString folder;
    QString url;
    QString name;
};
Favorite favoriteOf(const Tile& tile, const FolderStack& level);

// The status text of an add with no page open: nothing is added then.
inline const QString kNoPageToAdd = QStringLiteral("No Web Page Open - Nothing Added");

// The sub-folders shown inside the folder `name`, wherever that folder lies, in table order.
QVector<Tile> folderTilesIn(Table& folders, const QString& name);
// The bookmarks of the folder `folder` whose parent is `parent`, in table order.
QVector<Tile> bookmarkTilesIn(Table& bookmarks, const QString& parent, const QString& folder);

// One entry of the folder list: "parent" + delimiter + "folder", with the row's own pair.
struct FolderChoice {
    QString text;
    QString parent;
    QString folder;
};
// Where an item of a folder list keeps its row's names, so that a name holding the delimiter
// is never split wrongly.
inline constexpr int kFolderParentRole = Qt::UserRole;
inline constexpr int kFolderNameRole = Qt::UserRole + 1;
// Every folder row in table order; the table is left on its first row.
QVector<FolderChoice> folderChoices(Table& folders, const QString& delimiter);

// Adds and saves a folder row unless (parent, name) exists already; true when added.
bool addFolderRow(Table& folders, const QString& parent, const QString& name);
// Adds and saves a bookmark row unless (parent, folder, url) exists already; true when added.
bool addBookmarkRow(Table& bookmarks, const QString& parent, const QString& folder,
                    const QString& urlName, const QString& url);

}  // namespace quillon
