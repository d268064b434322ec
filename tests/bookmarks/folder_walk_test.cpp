/*
 * Checks how bookmark folders are walked in both tile views: the main window's tile list and the
 * bookmarks window's list. Each test writes folder and bookmark rows through the fixture, starts
 * the app, clicks tiles, and compares the tiles' notes with the expected level. A folder row pairs
 * a parent with a name. A bookmark row pairs its folder's parent and the folder with a title and
 * an address, so the same folder name can sit under several parents. As levels change, the tests
 * also check the add dialog's combo box, each view's folder stack and the table filters.
 */
#include <QComboBox>
#include <QTest>

#include "collections/add_to_dialog.h"
#include "collections/bookmark_levels.h"
#include "collections/bookmark_store.h"
#include "tests/bookmarks/bookmark_fixture.h"

using quillon::Tile;
using quillon::TileList;
using quillon::testing::BookmarkFixture;

namespace {

// The top-level test compares these with the bookmark tile's first two fields.
const QString kA = "http://127.0.0.1:1/a";
const QString kB = "http://127.0.0.1:1/b";

class FolderWalkTest : public BookmarkFixture {
protected:
    void SetUp() override {
        BookmarkFixture::SetUp();
        // Stored out of order: the views show the key order.
        writeFolders({{"", "Zeta"},
                      {"", "Alpha"},
                      {"Alpha", "Sport"},
                      {"", " Alpha"},
                      {"", "Today's news"},
                      {"Sport", "Tennis"},
                      {"", "alpha"}});
        // Top-level bookmarks use an empty pair; the others name their folder's parent and the
        // folder, matching the folder rows above.
        writeBookmarks({{"", "", "Page B", kB},
                        {"", "", "Page A", kA},
                        {"", "Alpha", "In Alpha", "http://127.0.0.1:1/alpha"},
                        {"Alpha", "Sport", "In Sport", "http://127.0.0.1:1/sport"},
                        {"", "Today's news", "Quoted", "http://127.0.0.1:1/q"}});
    }

    // Both views must show the same level the same way, up tile aside.
    void expectBothViews(const QStringList& notes) {
        EXPECT_EQ(notesOf(mainWindow().tiles()), notes);
        EXPECT_EQ(notesOf(BookMarks1->TileList1), notes);
    }

    // Both tables' filters must be empty once a walk has returned, checked after each return to
    // the top.
    void expectFiltersCleared() {
        EXPECT_TRUE(app->bookmarkStore().foldersTable().filter().isEmpty());
        EXPECT_TRUE(app->bookmarkStore().bookmarksTable().filter().isEmpty());
    }
};

TEST_F(FolderWalkTest, TopLevelShowsFoldersInKeyOrderThenBookmarks) {
    startApp();
    BookMarks1->show();
    // Key order is byte order, so the leading space sorts before capitals and capitals before
    // lower case: " Alpha", "Alpha", "Today's news", "Zeta", "alpha". Sport and Tennis stay hidden
    // because their parents aren't empty, and the bookmarks follow the folders in title order.
    expectBothViews({" Alpha", "Alpha", "Today's news", "Zeta", "alpha", "Page A", "Page B"});
    const QVector<Tile> tiles = tilesOf(mainWindow().tiles());
    // A folder tile has an empty last field, while a bookmark tile carries "URL" there.
    EXPECT_EQ(tiles.at(1), (Tile{"Alpha", "Alpha", "Alpha", ""}));
    EXPECT_EQ(tiles.at(5), (Tile{kA, kA, "Page A", "URL"}));
    expectFiltersCleared();
}

TEST_F(FolderWalkTest, EnteringAndLeavingFoldersInEitherView) {
    startApp();
    BookMarks1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(BookMarks1));
    // The up tile differs between the two views only in its first field: empty in the main list,
    // "." in the window.
    const Tile mainUp{"", ".", ".", ""};
    const Tile windowUp{".", ".", ".", ""};

    // Both views run the same walk; folders is the stack owned by the view under test, so its
    // depth and current folder are checked for that view alone.
    for (TileList* list : {mainWindow().tiles(), BookMarks1->TileList1}) {
        const bool inMain = list == mainWindow().tiles();
        const quillon::FolderStack& folders =
            inMain ? mainWindow().window().tileLevel() : BookMarks1->BookMarkView.Folders;

        clickTile(list, "Alpha");
        EXPECT_EQ(notesOf(list), QStringList({".", "Sport", "In Alpha"}));
        EXPECT_EQ(list->tile(0), inMain ? mainUp : windowUp);

        clickTile(list, "Sport");
        EXPECT_EQ(notesOf(list), QStringList({".", "Tennis", "In Sport"}));
        // Two levels down the depth is 2, the current folder is Sport, and parentName() gives the
        // folder one level up, Alpha.
        EXPECT_EQ(folders.CURPARENT_FLDR, "Sport");
        EXPECT_EQ(folders.PARENT_CNT, 2);
        EXPECT_EQ(folders.parentName(), "Alpha");

        clickTile(list, ".");
        EXPECT_EQ(notesOf(list), QStringList({".", "Sport", "In Alpha"}));
        clickTile(list, ".");
        // At the top there is no up tile, so the first note is the first folder in key order.
        EXPECT_EQ(notesOf(list).first(), " Alpha");
        EXPECT_EQ(folders.CURPARENT_FLDR, "");
        EXPECT_EQ(folders.PARENT_CNT, 0);

        // The quote in the name is no trouble for the filters.
        clickTile(list, "Today's news");
        EXPECT_EQ(notesOf(list), QStringList({".", "Quoted"}));
        clickTile(list, ".");
        expectFiltersCleared();
    }
    // Each view walked on its own; the other kept its place.
    clickTile(mainWindow().tiles(), "Alpha");
    EXPECT_EQ(notesOf(BookMarks1->TileList1).first(), " Alpha");
}

// Sub-folders are found by the folder's name alone, so Y shows under both A/X and B/X. Bookmarks
// are found by the parent and folder pair, so each X shows only its own bookmark.
TEST_F(FolderWalkTest, SameFolderNameUnderTwoParentsSharesSubFoldersNotBookmarks) {
    writeFolders({{"", "A"}, {"", "B"}, {"A", "X"}, {"B", "X"}, {"X", "Y"}});
    writeBookmarks({{"A", "X", "Under A", "http://127.0.0.1:1/ax"},
                    {"B", "X", "Under B", "http://127.0.0.1:1/bx"}});
    startApp();
    TileList* tiles = mainWindow().tiles();
    clickTile(tiles, "A");
    clickTile(tiles, "X");
    EXPECT_EQ(notesOf(tiles), QStringList({".", "Y", "Under A"}));
    // Two up clicks return to the top before B is entered.
    clickTile(tiles, ".");
    clickTile(tiles, ".");
    clickTile(tiles, "B");
    clickTile(tiles, "X");
    EXPECT_EQ(notesOf(tiles), QStringList({".", "Y", "Under B"}));
}

TEST_F(FolderWalkTest, FolderNestedInItselfStopsAtTheDepthLimit) {
    writeFolders({{"", "Loop"}, {"Loop", "Loop"}, {"", " . "}});
    writeBookmarks({});
    startApp();
    TileList* tiles = mainWindow().tiles();
    const quillon::FolderStack& folders = mainWindow().window().tileLevel();

    // A folder whose trimmed name is "." leads up: at the top level the view stays put.
    clickTile(tiles, " . ");
    EXPECT_EQ(notesOf(tiles), QStringList({" . ", "Loop"}));
    // The depth stays 0 because leaving at the top does nothing.
    EXPECT_EQ(folders.PARENT_CNT, 0);

    // Loop is its own child, so each click enters it again. The 150 clicks must exceed kMaxDepth,
    // so the last ones are refused and the depth stops at the limit.
    for (int click = 0; click < 150; ++click) clickTile(tiles, "Loop");
    EXPECT_EQ(folders.PARENT_CNT, quillon::FolderStack::kMaxDepth);
    EXPECT_EQ(folders.CURPARENT_FLDR, "Loop");
    // Inside Loop only the up tile and Loop show; the " . " folder belongs to the top level.
    EXPECT_EQ(notesOf(tiles), QStringList({".", "Loop"}));

    // kMaxDepth up clicks undo every accepted enter and bring the view back to the top.
    for (int click = 0; click < quillon::FolderStack::kMaxDepth; ++click) clickTile(tiles, ".");
    EXPECT_EQ(folders.PARENT_CNT, 0);
    EXPECT_EQ(notesOf(tiles), QStringList({" . ", "Loop"}));
}

TEST_F(FolderWalkTest, FolderListNamesEachFolderByParentAndCarriesThePair) {
    writeFolders({{"", "News"}, {"News", "Sport"}, {"Sport", "Tennis"}, {"", "a/b"}, {"a/b", "x"}});
    startApp();
    const QComboBox* list = AddFav1->CMBBOOKMARKS;
    ASSERT_EQ(list->objectName(), "CMBBOOKMARKS");
    QList<QStringList> items;
    for (int i = 0; i < list->count(); ++i) {
        items << QStringList{list->itemText(i),
                             list->itemData(i, AddToDialog::ParentFldrRole).toString(),
                             list->itemData(i, AddToDialog::FolderRole).toString()};
    }
    // Each item's text joins parent and name with "/", so a top folder reads "/News". The order
    // follows the parent and name pair in key order. The two data roles keep the pair apart where
    // the text alone is ambiguous, as with "a/b/x".
    const QList<QStringList> expected = {{"/News", "", "News"},
                                         {"/a/b", "", "a/b"},
                                         {"News/Sport", "News", "Sport"},
                                         {"Sport/Tennis", "Sport", "Tennis"},
                                         {"a/b/x", "a/b", "x"}};
    EXPECT_EQ(items, expected);
    // No item is chosen up front.
    EXPECT_EQ(list->currentIndex(), -1);
}

// With both table files removed, the app still starts and all three lists stay empty.
TEST_F(FolderWalkTest, WithoutTableFilesNothingIsListed) {
    QFile::remove(dataPath("FavFolders.cds"));
    QFile::remove(dataPath("FavDetl.cds"));
    startApp();
    EXPECT_EQ(mainWindow().tiles()->count(), 0);
    EXPECT_EQ(BookMarks1->TileList1->count(), 0);
    EXPECT_EQ(AddFav1->CMBBOOKMARKS->count(), 0);
}

TEST_F(FolderWalkTest, ReopeningTheTablesReloadsTheWholeLevelOnce) {
    startApp();
    BookMarks1->show();
    clickTile(BookMarks1->TileList1, "Alpha");
    const QStringList level = notesOf(BookMarks1->TileList1);

    // Reopening either table reloads the current level in full: the notes match exactly, so no
    // tile is doubled or lost.
    app->bookmarkStore().openBookmarks();
    EXPECT_EQ(notesOf(BookMarks1->TileList1), level);
    app->bookmarkStore().openFolders();
    app->bookmarkStore().openBookmarks();
    EXPECT_EQ(notesOf(BookMarks1->TileList1), level);
    // Seven items, one per folder row written in SetUp, so reopening the folders table added none
    // twice.
    EXPECT_EQ(AddFav1->CMBBOOKMARKS->count(), 7);
    expectFiltersCleared();
}

}  // namespace
