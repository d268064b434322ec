/*
 * Checks that bookmark tiles with javascript: or data: addresses open no tab, and that each view
 * reports the refusal in its own label.
 */
#include <QLabel>
#include <QTabWidget>

#include "tests/bookmarks/bookmark_fixture.h"

using quillon::testing::BookmarkFixture;

namespace {

using ScriptBookmarkTest = BookmarkFixture;

TEST_F(ScriptBookmarkTest, TilesOfScriptAddressesOpenNothingAndTheirWindowSaysSo) {
    // The data address starts with a tab and is still reported as data:, so leading whitespace
    // doesn't hide the scheme.
    writeBookmarks({{"", "", "Script", "javascript:alert(document.cookie)"},
                    {"", "", "Data", "\tdata:text/html,<script>alert(1)</script>"}});
    startApp();
    BookMarks1->show();
    const int tabs = mainWindow().browserTabs()->count();

    clickTile(mainWindow().tiles(), "Script");
    EXPECT_EQ(mainWindow().statusLine()->text(), "Refused to open a javascript: address");
    clickTile(BookMarks1->TileList1, "Data");
    EXPECT_EQ(BookMarks1->Label1->text(), "Refused to open a data: address");
    EXPECT_EQ(mainWindow().statusLine()->text(), "Refused to open a javascript: address")
        << "the bookmarks window's refusal is its own";

    EXPECT_EQ(mainWindow().browserTabs()->count(), tabs);
    // The refused bookmarks stay listed, in title order.
    EXPECT_EQ(notesOf(mainWindow().tiles()), QStringList({"Data", "Script"}));
}

}  // namespace
