#include <QComboBox>
#include <QTest>

#include "collections/bookmark_levels.h"
#include "collections/bookmark_store.h"
#include "tests/bookmarks/bookmark_fixture.h"
#include "tests/support/add_to_dialog_driver.h"

using quillon::Tile;
using quillon::TileList;
using quillon::testing::AddToDialogDriver;
using quillon::testing::BookmarkFixture;
using quillon::testing::clickTile;
using quillon::testing::notesOf;
using quillon::testing::tilesOf;

namespace {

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
        writeBookmarks({{"", "", "Page B", kB},
                        {"", "", "Page A", kA},
                        {"", "Alpha", "In Alpha", "http://127.0.0.1:1/alpha"},
                        {"Alpha", "Sport", "In Sport", "http://127.0.0.1:1/sport"},
                        {"", "Today's news", "Quoted", "http://127.0.0.1:1/q"}});
    }

    // Both views must show the same level the same way, up tile aside.
    void expectBothViews(const QStringList& notes) {
        EXPECT_EQ(notesOf(mainTiles()), notes);
        EXPECT_EQ(bookmarks().tileNotes(), notes);
    }

    void expectFiltersCleared() {
        EXPECT_TRUE(app->bookmarkStore().foldersTable().filter().isEmpty());
        EXPECT_TRUE(app->bookmarkStore().bookmarksTable().filter().isEmpty());
    }
};

TEST_F(FolderWalkTest, TopLevelShowsFoldersInKeyOrderThenBookmarks) {
    startApp();
    bookmarks().open();
    expectBothViews({" Alpha", "Alpha", "Today's news", "Zeta", "alpha", "Page A", "Page B"});
    const QVector<Tile> tiles = tilesOf(mainTiles());
    EXPECT_EQ(tiles.at(1), (Tile{"Alpha", "Alpha", "Alpha", ""}));
    EXPECT_EQ(tiles.at(5), (Tile{kA, kA, "Page A", "URL"}));
    expectFiltersCleared();
}

TEST_F(FolderWalkTest, EnteringAndLeavingFoldersInEitherView) {
    startApp();
    bookmarks().open();
    const Tile mainUp{"", ".", ".", ""};
    const Tile windowUp{".", ".", ".", ""};

    for (TileList* list : {&mainTiles(), &bookmarks().tiles()}) {
        const bool inMain = list == &mainTiles();

        clickTile(*list, "Alpha");
        EXPECT_EQ(notesOf(*list), QStringList({".", "Sport", "In Alpha"}));
        EXPECT_EQ(list->tile(0), inMain ? mainUp : windowUp);

        // Sport's own bookmark shows only with Alpha kept as its parent.
        clickTile(*list, "Sport");
        EXPECT_EQ(notesOf(*list), QStringList({".", "Tennis", "In Sport"}));

        clickTile(*list, ".");
        EXPECT_EQ(notesOf(*list), QStringList({".", "Sport", "In Alpha"}));
        clickTile(*list, ".");
        EXPECT_EQ(notesOf(*list), QStringList({" Alpha", "Alpha", "Today's news", "Zeta", "alpha",
                                               "Page A", "Page B"}))
            << "back at the top level, with no up tile";

        // The quote in the name is no trouble for the filters.
        clickTile(*list, "Today's news");
        EXPECT_EQ(notesOf(*list), QStringList({".", "Quoted"}));
        clickTile(*list, ".");
        expectFiltersCleared();
    }
    // Each view walked on its own; the other kept its place.
    clickTile(mainTiles(), "Alpha");
    EXPECT_EQ(bookmarks().tileNotes().first(), " Alpha");
}

TEST_F(FolderWalkTest, SameFolderNameUnderTwoParentsSharesSubFoldersNotBookmarks) {
    writeFolders({{"", "A"}, {"", "B"}, {"A", "X"}, {"B", "X"}, {"X", "Y"}});
    writeBookmarks({{"A", "X", "Under A", "http://127.0.0.1:1/ax"},
                    {"B", "X", "Under B", "http://127.0.0.1:1/bx"}});
    startApp();
    TileList& tiles = mainTiles();
    clickTile(tiles, "A");
    clickTile(tiles, "X");
    EXPECT_EQ(notesOf(tiles), QStringList({".", "Y", "Under A"}));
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
    TileList& tiles = mainTiles();

    // A folder whose trimmed name is "." leads up: at the top level the view stays put.
    clickTile(tiles, " . ");
    EXPECT_EQ(notesOf(tiles), QStringList({" . ", "Loop"}));

    for (int click = 0; click < 150; ++click) clickTile(tiles, "Loop");
    EXPECT_EQ(notesOf(tiles), QStringList({".", "Loop"}));

    // Exactly the deepest level was reached: one click fewer up still shows the up tile, and
    // the last one reaches the top.
    for (int click = 1; click < quillon::FolderStack::kMaxDepth; ++click) clickTile(tiles, ".");
    EXPECT_EQ(notesOf(tiles), QStringList({".", "Loop"}));
    clickTile(tiles, ".");
    EXPECT_EQ(notesOf(tiles), QStringList({" . ", "Loop"}));
}

TEST_F(FolderWalkTest, FolderListNamesEachFolderByParentAndCarriesThePair) {
    writeFolders({{"", "News"}, {"News", "Sport"}, {"Sport", "Tennis"}, {"", "a/b"}, {"a/b", "x"}});
    startApp();
    const QComboBox* list = AddToDialogDriver(*app).find<QComboBox>("CMBBOOKMARKS");
    ASSERT_NE(list, nullptr);
    QList<QStringList> items;
    for (int i = 0; i < list->count(); ++i) {
        items << QStringList{list->itemText(i),
                             list->itemData(i, quillon::kFolderParentRole).toString(),
                             list->itemData(i, quillon::kFolderNameRole).toString()};
    }
    const QList<QStringList> expected = {{"/News", "", "News"},
                                         {"/a/b", "", "a/b"},
                                         {"News/Sport", "News", "Sport"},
                                         {"Sport/Tennis", "Sport", "Tennis"},
                                         {"a/b/x", "a/b", "x"}};
    EXPECT_EQ(items, expected);
    EXPECT_EQ(list->currentIndex(), -1);
}

TEST_F(FolderWalkTest, WithoutTableFilesNothingIsListed) {
    QFile::remove(dataPath("FavFolders.cds"));
    QFile::remove(dataPath("FavDetl.cds"));
    startApp();
    EXPECT_EQ(mainTiles().count(), 0);
    EXPECT_EQ(bookmarks().tiles().count(), 0);
    EXPECT_TRUE(AddToDialogDriver(*app).items("CMBBOOKMARKS").isEmpty());
}

TEST_F(FolderWalkTest, ReopeningTheTablesReloadsTheWholeLevelOnce) {
    startApp();
    bookmarks().open();
    bookmarks().clickTile("Alpha");
    const QStringList level = bookmarks().tileNotes();

    app->bookmarkStore().openBookmarks();
    EXPECT_EQ(bookmarks().tileNotes(), level);
    app->bookmarkStore().openFolders();
    app->bookmarkStore().openBookmarks();
    EXPECT_EQ(bookmarks().tileNotes(), level);
    EXPECT_EQ(AddToDialogDriver(*app).items("CMBBOOKMARKS").size(), 7);
    expectFiltersCleared();
}

}  // namespace
