/*
 * Shows the bookmarks window and works its tile list through the shared tile helpers, which match
 * tiles by their notes. It also makes a fixed page the one the window asks about.
 */
#include "tests/support/bookmarks_window_driver.h"

#include <QTest>

#include "app/application.h"
#include "collections/bookmarks_window.h"
#include "platform/tiles/tile_list.h"
#include "tests/support/tile_driving.h"

namespace quillon::testing {

BookmarksWindowDriver::BookmarksWindowDriver(Application& app)
    : WindowDriver(app.bookmarksWindow()) {}

void BookmarksWindowDriver::open() const {
    window().show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window()));
}

// The result of find is dereferenced, so the window must hold a TileList named TileList1.
TileList& BookmarksWindowDriver::tiles() const { return *find<TileList>("TileList1"); }

QStringList BookmarksWindowDriver::tileNotes() const { return notesOf(tiles()); }

void BookmarksWindowDriver::clickTile(const QString& notes) const {
    // The qualified name calls the free helper, not this member of the same name.
    testing::clickTile(tiles(), notes);
}

void BookmarksWindowDriver::selectTile(const QString& notes) const {
    testing::selectTile(tiles(), notes);
}

void BookmarksWindowDriver::showPage(const CurrentPage& page) const {
    // The page is captured by value, so every ask returns the same page.
    static_cast<BookmarksWindow&>(window()).setCurrentPageSource([page] { return page; });
}

}  // namespace quillon::testing
