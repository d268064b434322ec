#include <QTabWidget>

#include "tests/bookmarks/bookmark_fixture.h"

using quillon::testing::BookmarkFixture;
using quillon::testing::clickTile;
using quillon::testing::notesOf;

namespace {

using ScriptBookmarkTest = BookmarkFixture;

TEST_F(ScriptBookmarkTest, TilesOfScriptAddressesOpenNothingAndTheirWindowSaysSo) {
    writeBookmarks({{"", "", "Script", "javascript:alert(document.cookie)"},
                    {"", "", "Data", "\tdata:text/html,<script>alert(1)</script>"}});
    startApp();
    bookmarks().open();
    const auto* pageTabs = mainWindow().find<QTabWidget>("TabControl2");
    const int tabs = pageTabs->count();

    clickTile(mainTiles(), "Script");
    EXPECT_EQ(mainWindow().text("Label2"), "Refused to open a javascript: address");
    bookmarks().clickTile("Data");
    EXPECT_EQ(bookmarks().status(), "Refused to open a data: address");
    EXPECT_EQ(mainWindow().text("Label2"), "Refused to open a javascript: address")
        << "the bookmarks window's refusal is its own";

    EXPECT_EQ(pageTabs->count(), tabs);
    EXPECT_EQ(notesOf(mainTiles()), QStringList({"Data", "Script"}));
}

}  // namespace
