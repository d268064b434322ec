#pragma once

#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

#include "collections/bookmark_levels.h"
#include "collections/bookmark_tree.h"
#include "collections/transfer_files.h"
#include "collections/transfer_merge.h"
#include "tables/table.h"

namespace quillon {

// The bookmarks: their folders (FavFolders.cds, kept in ParentFldr;Folder order) and the
// bookmarks themselves (FavDetl.cds, kept in ParentFldr;Folder;URL order). Every view of them
// (the tiles of both windows, the folder lists) works through this one store and follows its
// signals.
//
// The tables are opened by openFolders() and openBookmarks(), which read a file read ahead
// when there is one; an open table is kept as it is. A table that is not open shows nothing and
// every change to it does nothing. Each change saves the table it changed, in one write; a save
// that fails throws TableError (callers run the operations guarded, which reports it once). The
// tables are written back when the store is destroyed, reporting a failure.
class BookmarkStore : public QObject {
    Q_OBJECT

public:
    // The key orders of the folders and bookmarks tables.
    static constexpr const char* kFolderOrder = "ParentFldr;Folder";
    static constexpr const char* kBookmarkOrder = "ParentFldr;Folder;URL";
    // The fields a bookmark outside every folder leaves empty.
    static constexpr const char* kTopLevelFields = "ParentFldr;Folder";

    // `pathInFolder` gives the full path of a table file in the bookmarks folder, asked each
    // time a table is opened.
    explicit BookmarkStore(std::function<QString(const QString& fileName)> pathInFolder,
                           QObject* parent = nullptr);
    ~BookmarkStore() override;  // writes back changed tables, reporting a failure

    // Open a closed table (creating its file when there is none) and emit changed() when the
    // file existed; an open table stays as it is, also after its file was replaced.
    void openFolders();
    void openBookmarks();

    // What one level shows: the sub-folders inside the folder `name`, and the bookmarks of the
    // folder `folder` whose parent is `parent`, in table order.
    QVector<Tile> folderTilesIn(const QString& name);
    QVector<Tile> bookmarkTilesIn(const QString& parent, const QString& folder);
    // Every folder, as the folder lists offer them.
    QVector<FolderChoice> folderChoices(const QString& delimiter);

    // Adds a folder or a bookmark unless its key is stored already; true when added, after
    // folderAdded() or bookmarkAdded().
    bool addFolder(const QString& parent, const QString& name);
    bool addBookmark(const QString& parent, const QString& folder, const QString& urlName,
                     const QString& url);

    // Removes the bookmark (parent, folder, url); true when one was stored. Emits changed().
    bool removeBookmark(const QString& parent, const QString& folder, const QString& url);
    // What deleting the folder (parent, folder) would remove, to be asked about first.
    FolderTree folderTreeOf(const QString& parent, const QString& folder);
    // Removes the folder with all it holds; true when the folder was stored. Emits
    // foldersRemoved() and then changed().
    bool removeFolderTree(const QString& parent, const QString& folder);

    // Renames every bookmark (parent, folder, url). Emits changed().
    void renameBookmark(const QString& parent, const QString& folder, const QString& url,
                        const QString& newName);
    // Renames the folder, which carries what it holds; false (and nothing changed) when the
    // new name is taken. Emits folderRenamed() and then changed().
    bool renameFolder(const QString& parent, const QString& folder, const QString& newName);

    // What a tile of a view stands for, renamed or deleted as the user asked of the tile.
    struct FavoriteRename {
        bool renamed = false;
        QString status;  // what the rename did or why it was refused
    };
    // Renames the folder (which carries what it holds) or the bookmark; a name that is blank
    // or taken is refused, and so is the up tile.
    FavoriteRename renameFavorite(const Favorite& favorite, const QString& newName);
    // Removes the bookmark, or the folder with all it holds; true when something was removed.
    bool deleteFavorite(const Favorite& favorite);

    // Whether the top level holds neither a folder nor a bookmark.
    bool topLevelEmpty();

    // Received transfer rows merged into both tables (see transfer::mergeBookmarks). Emits
    // changed().
    transfer::MergeResult mergeReceived(const QList<transfer::BookmarkRow>& received,
                                        const QString& stamp, const QDateTime& now);
    // The bookmarks of the given folders, as a transfer sends them.
    QList<transfer::BookmarkRow> bookmarksOfFolders(const QList<transfer::FolderKey>& folders);

    // The tables themselves, for the backup that copies and replaces their files.
    Table& foldersTable() { return folders_; }
    Table& bookmarksTable() { return bookmarks_; }

signals:
    // Rows changed or were read: every view shows its level again.
    void changed();
    void folderAdded(const QString& parent, const QString& name);
    void bookmarkAdded(const QString& parent, const QString& folder, const QString& urlName,
                       const QString& url);
    // The (parent, folder) pairs of the folder rows removed.
    void foldersRemoved(const QSet<QPair<QString, QString>>& removed);
    void folderRenamed(const QString& parent, const QString& oldName, const QString& newName,
                       bool carriesSubFolders);

private:
    bool open(Table& table, const QString& fileName, const char* order);

    std::function<QString(const QString&)> pathOf_;
    Table folders_;
    Table bookmarks_;
};

}  // namespace quillon
