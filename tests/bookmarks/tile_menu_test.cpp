#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

#include "tests/bookmarks/bookmark_fixture.h"
#include "tests/support/wait_until.h"

using Answer = quillon::DialogService::Answer;
using quillon::testing::BookmarkFixture;
using quillon::testing::clickTile;
using quillon::testing::notesOf;
using quillon::testing::selectTile;

namespace {

const QString kPageA = "http://127.0.0.1:1/a";

class TileMenuTest : public BookmarkFixture {
protected:
    void SetUp() override {
        BookmarkFixture::SetUp();
        // Folder names that are also names of files in the data folder.
        writeFolders({{"", "News"}, {"", "FavDetl.cds"}});
        writeBookmarks({{"", "", "Page A", kPageA}});
        QFile news(dataPath("News"));
        ASSERT_TRUE(news.open(QIODevice::WriteOnly));
        news.write("not a bookmark");
    }

    QMenu& tileMenu() const { return *mainWindow().find<QMenu>("PopupMenu1"); }

    // Opens the rename and delete dialog from the tile menu and runs `step` in it.
    void inRenameDialog(const char* item, std::function<void()> step) const {
        tileEdit().whenShown(std::move(step));
        tileMenu().findChild<QAction*>(item)->trigger();
    }
};

TEST_F(TileMenuTest, RenameAndDeleteActOnTheStoredFolderAndOnNoFile) {
    startApp();
    quillon::TileList& tiles = mainTiles();
    ASSERT_EQ(notesOf(tiles), QStringList({"FavDetl.cds", "News", "Page A"}));
    const QByteArray newsFile = fileBytes("News");

    selectTile(tiles, "News");
    const auto dialog = tileEdit();
    inRenameDialog("mnuRenameFav", [dialog] {
        EXPECT_EQ(dialog.name(), "News");
        struct Case {
            QString typed;
            QString status;
        };
        const Case cases[] = {
            {"  ", "Favorite Not Renamed - Enter a Name"},
            {"FavDetl.cds", "Folder Not Renamed - FavDetl.cds Already Exists"},
            {" Headlines", "Favorite Renamed to  Headlines"},
            {" Headlines", "Favorite Renamed to  Headlines"},
        };
        for (const Case& c : cases) {
            dialog.rename(c.typed);
            EXPECT_EQ(dialog.status(), c.status);
            EXPECT_EQ(dialog.name(), c.typed) << "nothing is appended";
        }
        EXPECT_TRUE(dialog.window().isVisible());
        dialog.press("CloseBtn");
    });
    EXPECT_TRUE(bookmarks().window().isVisible());
    EXPECT_EQ(storedFolders(), QList<QStringList>({{"", " Headlines"}, {"", "FavDetl.cds"}}));
    EXPECT_EQ(notesOf(tiles), QStringList({" Headlines", "FavDetl.cds", "Page A"}));

    // A folder named like the bookmarks file: its row goes, the file stays.
    selectTile(tiles, "FavDetl.cds");
    dialogs.answers.enqueue(Answer::Yes);
    inRenameDialog("mnuDelFav", [dialog] { dialog.press("DelFavBtn"); });
    EXPECT_EQ(dialogs.warnings,
              QStringList{"Do you want to Delete - FavDetl.cds from the Favorites ?"});
    EXPECT_EQ(storedFolders(), QList<QStringList>({{"", " Headlines"}}));
    EXPECT_EQ(storedBookmarks(), QList<QStringList>({{"", "", "Page A", kPageA}}));
    EXPECT_EQ(notesOf(tiles), QStringList({" Headlines", "Page A"}));
    EXPECT_EQ(fileBytes("News"), newsFile);
}

TEST_F(TileMenuTest, WithNoTileSelectedTheDialogIsEmptyAndChangesNothing) {
    startApp();
    mainTiles().clearSelection();
    const auto dialog = tileEdit();
    inRenameDialog("mnuRenameFav", [dialog] {
        EXPECT_TRUE(dialog.name().isEmpty());
        dialog.press("OKBtn");
        EXPECT_TRUE(dialog.name().isEmpty());
        dialog.press("DelFavBtn");
    });
    EXPECT_EQ(notesOf(mainTiles()), QStringList({"FavDetl.cds", "News", "Page A"}));
}

TEST_F(TileMenuTest, RightClickOnATileOpensTheMenuAtItsFixedPlace) {
    startApp();
    quillon::TileList& tiles = mainTiles();
    const QModelIndex news = tiles.model()->index(int(notesOf(tiles).indexOf("News")), 0);
    QTest::mouseClick(tiles.viewport(), Qt::RightButton, {}, tiles.visualRect(news).center());
    EXPECT_EQ(tiles.selectedIndex(), news.row());
    QMenu& menu = tileMenu();
    ASSERT_EVENTUALLY(menu.isVisible(), 5000);
    EXPECT_EQ(menu.pos(), QPoint(100, 100));
    QStringList items;
    for (const QAction* item : menu.actions()) {
        items << item->text();
        EXPECT_FALSE(item->icon().isNull()) << "each item has its picture";
    }
    EXPECT_EQ(items, QStringList({"Rename Favorite", "Delete Favorite"}));
    menu.hide();
}

TEST_F(TileMenuTest, DeleteKeyRemovesTheSelectedBookmarkOnYesOnly) {
    startApp();
    quillon::TileList& tiles = mainTiles();

    QTest::keyClick(&tiles, Qt::Key_Delete);  // nothing selected
    selectTile(tiles, "Page A");
    QTest::keyClick(&tiles, Qt::Key_Backspace);
    EXPECT_TRUE(dialogs.questions.isEmpty());

    const QString question = "Do you want to Delete - Page A from the Favorites ?";
    dialogs.answers.enqueue(Answer::No);
    QTest::keyClick(&tiles, Qt::Key_Delete);
    EXPECT_EQ(dialogs.warnings, QStringList{question});
    EXPECT_EQ(storedBookmarks().size(), 1);
    EXPECT_EQ(notesOf(tiles), QStringList({"FavDetl.cds", "News", "Page A"}));

    dialogs.answers.enqueue(Answer::Yes);
    QTest::keyClick(&tiles, Qt::Key_Delete);
    EXPECT_EQ(dialogs.warnings, QStringList({question, question}));
    EXPECT_TRUE(storedBookmarks().isEmpty());
    EXPECT_EQ(notesOf(tiles), QStringList({"FavDetl.cds", "News"}));
}

TEST_F(TileMenuTest, RenamedBookmarkTileStillOpensItsAddress) {
    startApp();
    quillon::TileList& tiles = mainTiles();
    selectTile(tiles, "Page A");
    const auto dialog = tileEdit();
    inRenameDialog("mnuRenameFav", [dialog] { dialog.rename("Front page"); });
    bookmarks().window().hide();
    EXPECT_EQ(storedBookmarks(), QList<QStringList>({{"", "", "Front page", kPageA}}));
    EXPECT_EQ(bookmarks().tileNotes(), QStringList({"FavDetl.cds", "News", "Front page"}));
    const auto* pageTabs = mainWindow().find<QTabWidget>("TabControl2");
    const int tabsBefore = pageTabs->count();

    clickTile(tiles, "Front page");
    EXPECT_EQ(mainWindow().text("Edit1"), kPageA);
    EXPECT_EQ(pageTabs->count(), tabsBefore + 1);
    // Opening a page walks nowhere.
    EXPECT_EQ(notesOf(tiles), QStringList({"FavDetl.cds", "News", "Front page"}));
}

}  // namespace
