/*
 * Tests three things: the rule that turns a side's length into a tile count, the folder stack on
 * its own, and the main list's grid as it is resized and filled. tilesAlong takes a length and the
 * current count. The resize test expects columns to follow the width and rows to follow the height
 * by the same steps. The last test counts the tiles actually drawn on the first row, with few
 * tiles and with more than a page.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "app/forms.h"
#include "collections/folder_stack.h"
#include "platform/tiles/grid_rule.h"
#include "platform/tiles/tile_list.h"
#include "tests/bookmarks/bookmark_fixture.h"

using quillon::FolderStack;
using quillon::testing::BookmarkFixture;

namespace {

TEST(GridRule, EachThresholdSetsTheTilesAlongASide) {
    struct Case {
        double length;
        int current;
        int expected;
    };
    // The cases give the steps: under 300 gives 2, then one more per hundred up to 7 from 700, and
    // from 1000 on the current count is kept. For example, 556 with current 6 gives 5, and 1000
    // with current 3 stays 3 while 999.5 gives 7.
    const Case cases[] = {{350, 3, 3},  {556, 6, 5}, {999.5, 2, 7}, {1000, 3, 3},
                          {1200, 7, 7}, {700, 3, 7}, {699.9, 3, 6}, {600, 3, 6},
                          {599, 3, 5},  {500, 3, 5}, {499, 3, 4},   {400, 7, 4},
                          {399, 7, 3},  {300, 7, 3}, {299, 7, 2},   {0, 7, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(quillon::tilesAlong(c.length, c.current), c.expected) << "length " << c.length;
    }
}

TEST(FolderStack, EntersLeavesAndStopsAtTheTopAndTheDepthLimit) {
    FolderStack folders;
    EXPECT_TRUE(folders.enter("News"));
    EXPECT_TRUE(folders.enter("Sport"));
    EXPECT_EQ(folders.CURPARENT_FLDR, "Sport");
    EXPECT_EQ(folders.PARENT_CNT, 2);
    // The held list has one entry more than the depth; entry 2 is News, the folder above Sport,
    // and parentName() returns it.
    EXPECT_EQ(folders.HLDPARENT_FLDR, QVector<QString>({"", "", "News"}));
    EXPECT_EQ(folders.parentName(), "News");

    folders.leave();
    EXPECT_EQ(folders.CURPARENT_FLDR, "News");
    EXPECT_EQ(folders.parentName(), "");
    folders.leave();
    // The second leave reaches the top and the third changes nothing there, so the depth stays 0.
    folders.leave();
    EXPECT_EQ(folders.CURPARENT_FLDR, "");
    EXPECT_EQ(folders.PARENT_CNT, 0);

    for (int level = 1; level <= FolderStack::kMaxDepth; ++level) {
        ASSERT_TRUE(folders.enter(QString::number(level)));
    }
    // The stack is full at exactly kMaxDepth, so this enter returns false and leaves the current
    // folder and its parent as they were.
    EXPECT_FALSE(folders.enter("deeper"));
    EXPECT_EQ(folders.CURPARENT_FLDR, QString::number(FolderStack::kMaxDepth));
    EXPECT_EQ(folders.parentName(), QString::number(FolderStack::kMaxDepth - 1));
}

using MainWindowGridTest = BookmarkFixture;

TEST_F(MainWindowGridTest, TileGridFollowsTheListSize) {
    startApp();
    quillon::TileList* tiles = mainWindow().tiles();
    tiles->resize(350, 556);
    EXPECT_EQ(tiles->columns(), 3);
    EXPECT_EQ(tiles->rows(), 5);
    tiles->resize(800, 700);
    EXPECT_EQ(tiles->columns(), 7);
    EXPECT_EQ(tiles->rows(), 7);
    // Both sides are past 1000, so the counts from the previous size, 7 and 7, are kept.
    tiles->resize(1200, 1300);
    EXPECT_EQ(tiles->columns(), 7);
    EXPECT_EQ(tiles->rows(), 7);
    // Width 299 is under 300, giving 2 columns; height 300 gives 3 rows.
    tiles->resize(299, 300);
    EXPECT_EQ(tiles->columns(), 2);
    EXPECT_EQ(tiles->rows(), 3);
}

// The tiles drawn on the first row, counted from the items' rectangles.
int tilesOnFirstRow(quillon::TileList* tiles) {
    // Lets the pending layout run so the rectangles match the current size.
    QCoreApplication::processEvents();
    // Tiles on the first row share the top of item 0's rectangle; counting stops at the first tile
    // that starts lower.
    const int top = tiles->visualRect(tiles->model()->index(0, 0)).top();
    int along = 0;
    while (along < tiles->count() &&
           tiles->visualRect(tiles->model()->index(along, 0)).top() == top)
        ++along;
    return along;
}

TEST_F(MainWindowGridTest, BothGridsDrawColumnsTilesToARow) {
    startApp();
    BookMarks1->show();
    for (quillon::TileList* tiles : {mainWindow().tiles(), BookMarks1->TileList1}) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tiles->window()));
        const int columns = tiles->columns();
        SCOPED_TRACE(columns);
        // A few tiles, then more than a page: the scroll bar shows.
        for (const int count : {columns + 1, 3 * columns * tiles->rows()}) {
            tiles->clear();
            for (int i = 0; i < count; ++i) tiles->addTile({"", "", QString::number(i), ""});
            // columns + 1 tiles force a second row, so exactly columns tiles belong on the first;
            // the larger count checks that this still holds once the scroll bar is shown.
            EXPECT_EQ(tilesOnFirstRow(tiles), columns) << count << " tiles";
        }
    }
}

}  // namespace
