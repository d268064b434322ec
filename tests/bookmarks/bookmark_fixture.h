#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

#include "platform/tiles/tile.h"
#include "platform/tiles/tile_list.h"
#include "tests/support/app_fixture.h"
#include "tests/support/bookmarks_window_driver.h"
#include "tests/support/new_folder_dialog_driver.h"
#include "tests/support/qt_printers.h"
#include "tests/support/tile_driving.h"
#include "tests/support/tile_edit_dialog_driver.h"
#include "tests/support/window_driver.h"

namespace quillon {
inline void PrintTo(const Tile& tile, std::ostream* out) {
    *out << "{caption \"" << tile.caption.toStdString() << "\", detail \""
         << tile.detailCaption.toStdString() << "\", notes \"" << tile.notes.toStdString()
         << "\", badge \"" << tile.badge.toStdString() << "\"}";
}
}  // namespace quillon

namespace quillon::testing {

// A data folder with bookmark tables written before the program starts, and the bookmark
// windows and the main window's tiles used as a user does.
class BookmarkFixture : public AppFixture {
protected:
    // Rows as ParentFldr, Folder (folders) or ParentFldr, Folder, URLName, URL (bookmarks),
    // written in the order given.
    void writeFolders(const QList<QStringList>& rows);
    void writeBookmarks(const QList<QStringList>& rows);
    // The rows the files hold now, in stored order, in the same shape.
    QList<QStringList> storedFolders() const;
    QList<QStringList> storedBookmarks() const;

    WindowDriver mainWindow() const;
    TileList& mainTiles() const;
    BookmarksWindowDriver bookmarks() const { return BookmarksWindowDriver(*app); }
    NewFolderDialogDriver newFolder() const { return NewFolderDialogDriver(*app); }
    TileEditDialogDriver tileEdit() const { return TileEditDialogDriver(*app); }

    // Add Folder in the bookmarks window, typing `name` and pressing OK.
    void addFolder(const QString& name) const;
};

}  // namespace quillon::testing
