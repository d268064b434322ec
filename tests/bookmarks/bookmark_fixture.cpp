/*
 * Test base for the bookmark tests that reads and writes the two bookmark table files under the
 * data path and reaches the running app's windows through drivers. Rows written before startApp
 * are what the program finds when it starts.
 */
#include "tests/bookmarks/bookmark_fixture.h"

#include "mainwindow/main_window.h"
#include "platform/tiles/tile_list.h"
#include "tables/schemas.h"
#include "tests/support/stored_rows.h"

namespace quillon::testing {

void BookmarkFixture::writeFolders(const QList<QStringList>& rows) {
    writeRows(schemas::favFolders(), dataPath("FavFolders.cds"), rows);
}

void BookmarkFixture::writeBookmarks(const QList<QStringList>& rows) {
    writeRows(schemas::favDetl(), dataPath("FavDetl.cds"), rows);
}

QList<QStringList> BookmarkFixture::storedFolders() const {
    // Folder rows come back with two fields each and bookmark rows with four, matching the shapes
    // writeFolders and writeBookmarks take.
    return readRows(schemas::favFolders(), dataPath("FavFolders.cds"), 2);
}

QList<QStringList> BookmarkFixture::storedBookmarks() const {
    return readRows(schemas::favDetl(), dataPath("FavDetl.cds"), 4);
}

WindowDriver BookmarkFixture::mainWindow() const { return WindowDriver(app->mainWindow()); }

TileList& BookmarkFixture::mainTiles() const { return *mainWindow().find<TileList>("TileList1"); }

void BookmarkFixture::addFolder(const QString& name) const {
    const NewFolderDialogDriver dialog = newFolder();
    // The reaction is set up before the press, because pressing Add Folder is what brings the
    // dialog up.
    dialog.whenShown([dialog, name] { dialog.enterName(name); });
    bookmarks().press("AddFolderBtn");
}

}  // namespace quillon::testing
