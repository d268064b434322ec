#pragma once

#include <QString>
#include <QVector>
#include <optional>

namespace quillon {

// The rows of the two bookmark tables as the tree operations need them. Folders are linked
// by name: the sub-folders of a folder named N are the folder rows whose parent is N,
// wherever N itself lies, and its bookmarks are those whose (parent, folder) is its own pair.
struct FolderRow {
    qint64 id = 0;
    QString parent;
    QString name;
};
struct BookmarkRow {
    qint64 id = 0;
    QString parent;
    QString folder;
    QString url;
};

// What goes with the folder (parent, name): the folder's own rows; every folder below it,
// found through the names, except those a folder that stays also shows (a sub-folder of a name
// that another folder elsewhere carries stays, with all below it); and the bookmarks of all of
// them. The empty name is the top level, which never goes with a folder.
struct FolderTree {
    QVector<qint64> ownRows;
    QVector<qint64> subFolders;
    QVector<qint64> bookmarks;
};
FolderTree folderTree(const QVector<FolderRow>& folders, const QVector<BookmarkRow>& bookmarks,
                      const QString& parent, const QString& name);

// The rows a folder rename changes, each with its new names.
struct FolderRename {
    QVector<FolderRow> folders;
    QVector<BookmarkRow> bookmarks;
    // Whether the sub-folders went along (they stay when another folder keeps the old name).
    bool carriesSubFolders = false;
};
// Renaming (parent, oldName) to newName: the folder's rows and its bookmarks take the new
// name; when no folder outside its tree keeps the old name, its sub-folders and their
// bookmarks name the new one as parent. Nothing (std::nullopt) when the new name would give
// two rows one key, or would put the sub-folders beside those the new name holds already.
std::optional<FolderRename> planFolderRename(const QVector<FolderRow>& folders,
                                             const QVector<BookmarkRow>& bookmarks,
                                             const QString& parent, const QString& oldName,
                                             const QString& newName);

}  // namespace quillon
