/*
 * Tests the tile menu, the rename and delete dialog and the Delete key on the main tile list.
 * SetUp stores a folder named like the bookmarks table file and writes a file named like another
 * folder. The tests can then show that renames and deletes touch only table rows. A test opens the
 * dialog through a menu action and runs its steps inside it. Dialog answers are queued on the
 * fixture beforehand, and the questions asked are read back afterwards.
 */
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "tests/bookmarks/bookmark_fixture.h"
#include "tests/support/wait_until.h"

using Answer = quillon::DialogService::Answer;
using quillon::testing::BookmarkFixture;

namespace {

const QString kPageA = "http://127.0.0.1:1/a";

class TileMenuTest : public BookmarkFixture {
protected:
    void SetUp() override {
        BookmarkFixture::SetUp();
        // Folder names that are also names of files in the data folder.
        writeFolders({{"", "News"}, {"", "FavDetl.cds"}});
        writeBookmarks({{"", "", "Page A", kPageA}});
        // A file named like the News folder, holding known bytes, so the tests can show that
        // folder changes leave files alone.
        QFile news(dataPath("News"));
        ASSERT_TRUE(news.open(QIODevice::WriteOnly));
        news.write("not a bookmark");
    }

    // Looks up a tile menu action by its object name, such as mnuRenameFav or mnuDelFav.
    QAction* menuItem(const char* name) {
        return mainWindow().tileMenu()->findChild<QAction*>(name);
    }

    // Opens the rename and delete dialog from the tile menu and runs `step` in it.
    void inRenameDialog(const char* item, std::function<void()> step) {
        // The step is registered before the trigger, so it is in place when the dialog appears.
        whenShown(DelRenFav1, std::move(step));
        menuItem(item)->trigger();
    }

    static void pressOk(const QString& typed, const QString& shown) {
        DelRenFav1->Edit1->setText(typed);
        QTest::mouseClick(DelRenFav1->OKBtn, Qt::LeftButton);
        EXPECT_EQ(DelRenFav1->Edit1->text(), shown);
    }
};

TEST_F(TileMenuTest, RenameAndDeleteActOnTheStoredFolderAndOnNoFile) {
    startApp();
    quillon::TileList* tiles = mainWindow().tiles();
    // FavDetl.cds sorts before News in byte order.
    ASSERT_EQ(notesOf(tiles), QStringList({"FavDetl.cds", "News", "Page A"}));
    const QByteArray newsFile = fileBytes("News");

    selectTile(tiles, "News");
    inRenameDialog("mnuRenameFav", [] {
        EXPECT_EQ(DelRenFav1->Edit1->text(), "News");
        struct Case {
            QString typed;
            QString status;
        };
        // A blank name is refused, and so is a name held by another folder. The leading space is
        // kept. The fourth row renames the folder to its own name, which is accepted again rather
        // than reported as a clash.
        const Case cases[] = {
            {"  ", "Favorite Not Renamed - Enter a Name"},
            {"FavDetl.cds", "Folder Not Renamed - FavDetl.cds Already Exists"},
            {" Headlines", "Favorite Renamed to  Headlines"},
            {" Headlines", "Favorite Renamed to  Headlines"},
        };
        for (const Case& c : cases) {
            DelRenFav1->Edit1->setText(c.typed);
            QTest::mouseClick(DelRenFav1->OKBtn, Qt::LeftButton);
            EXPECT_EQ(DelRenFav1->StatusLabel->text(), c.status);
            EXPECT_EQ(DelRenFav1->Edit1->text(), c.typed) << "nothing is appended";
        }
        // The dialog stays open after each OK; only Close ends the step.
        EXPECT_TRUE(DelRenFav1->isVisible());
        QTest::mouseClick(DelRenFav1->CloseBtn, Qt::LeftButton);
    });
    EXPECT_TRUE(BookMarks1->isVisible());
    // The renamed row keeps its place in the table, while the tiles put " Headlines" first because
    // of its leading space.
    EXPECT_EQ(storedFolders(), QList<QStringList>({{"", " Headlines"}, {"", "FavDetl.cds"}}));
    EXPECT_EQ(notesOf(tiles), QStringList({" Headlines", "FavDetl.cds", "Page A"}));

    // A folder named like the bookmarks file: its row goes, the file stays.
    selectTile(tiles, "FavDetl.cds");
    // Yes is queued before the delete so the confirmation takes it.
    dialogs.answers.enqueue(Answer::Yes);
    inRenameDialog("mnuDelFav", [] { QTest::mouseClick(DelRenFav1->DelFavBtn, Qt::LeftButton); });
    EXPECT_EQ(dialogs.warnings,
              QStringList{"Do you want to Delete - FavDetl.cds from the Favorites ?"});
    // Only the folder row goes: the top-level bookmark stays, and the News file's bytes are
    // unchanged.
    EXPECT_EQ(storedFolders(), QList<QStringList>({{"", " Headlines"}}));
    EXPECT_EQ(storedBookmarks(), QList<QStringList>({{"", "", "Page A", kPageA}}));
    EXPECT_EQ(notesOf(tiles), QStringList({" Headlines", "Page A"}));
    EXPECT_EQ(fileBytes("News"), newsFile);
}

TEST_F(TileMenuTest, WithNoTileSelectedTheDialogIsEmptyAndChangesNothing) {
    startApp();
    mainWindow().tiles()->clearSelection();
    inRenameDialog("mnuRenameFav", [] {
        EXPECT_TRUE(DelRenFav1->Edit1->text().isEmpty());
        // With nothing selected, neither OK nor Delete changes the list.
        QTest::mouseClick(DelRenFav1->OKBtn, Qt::LeftButton);
        EXPECT_TRUE(DelRenFav1->Edit1->text().isEmpty());
        QTest::mouseClick(DelRenFav1->DelFavBtn, Qt::LeftButton);
    });
    EXPECT_EQ(notesOf(mainWindow().tiles()), QStringList({"FavDetl.cds", "News", "Page A"}));
}

TEST_F(TileMenuTest, RightClickOnATileOpensTheMenuAtItsFixedPlace) {
    startApp();
    quillon::TileList* tiles = mainWindow().tiles();
    const QModelIndex news = tiles->model()->index(indexOf(tiles, "News"), 0);
    // A right click on the tile both selects it and opens the menu.
    QTest::mouseClick(tiles->viewport(), Qt::RightButton, {}, tiles->visualRect(news).center());
    EXPECT_EQ(tiles->selectedIndex(), news.row());
    ASSERT_EVENTUALLY(mainWindow().tileMenu()->isVisible(), 5000);
    // The menu opens at this fixed point, not where the click landed.
    EXPECT_EQ(mainWindow().tileMenu()->pos(), QPoint(100, 100));
    QStringList items;
    for (const QAction* item : mainWindow().tileMenu()->actions()) {
        items << item->text();
        EXPECT_FALSE(item->icon().isNull()) << "each item has its picture";
    }
    EXPECT_EQ(items, QStringList({"Rename Favorite", "Delete Favorite"}));
    mainWindow().tileMenu()->hide();
}

TEST_F(TileMenuTest, DeleteKeyRemovesTheSelectedBookmarkOnYesOnly) {
    startApp();
    quillon::TileList* tiles = mainWindow().tiles();

    // Delete with no selection and Backspace with a selection both ask nothing; only Delete on a
    // selected tile asks.
    QTest::keyClick(tiles, Qt::Key_Delete);  // nothing selected
    selectTile(tiles, "Page A");
    QTest::keyClick(tiles, Qt::Key_Backspace);
    EXPECT_TRUE(dialogs.questions.isEmpty());

    const QString question = "Do you want to Delete - Page A from the Favorites ?";
    // No keeps both the row and the tile, but the question is still recorded.
    dialogs.answers.enqueue(Answer::No);
    QTest::keyClick(tiles, Qt::Key_Delete);
    EXPECT_EQ(dialogs.warnings, QStringList{question});
    EXPECT_EQ(storedBookmarks().size(), 1);
    EXPECT_EQ(notesOf(tiles), QStringList({"FavDetl.cds", "News", "Page A"}));

    dialogs.answers.enqueue(Answer::Yes);
    QTest::keyClick(tiles, Qt::Key_Delete);
    // warnings keeps every question asked, so the second press adds a second copy.
    EXPECT_EQ(dialogs.warnings, QStringList({question, question}));
    EXPECT_TRUE(storedBookmarks().isEmpty());
    EXPECT_EQ(notesOf(tiles), QStringList({"FavDetl.cds", "News"}));
}

TEST_F(TileMenuTest, RenamedBookmarkTileStillOpensItsAddress) {
    startApp();
    quillon::TileList* tiles = mainWindow().tiles();
    selectTile(tiles, "Page A");
    inRenameDialog("mnuRenameFav", [] {
        DelRenFav1->Edit1->setText("Front page");
        QTest::mouseClick(DelRenFav1->OKBtn, Qt::LeftButton);
    });
    BookMarks1->hide();
    // Renaming a bookmark changes only its title; the address stays, so the tile still opens it.
    EXPECT_EQ(storedBookmarks(), QList<QStringList>({{"", "", "Front page", kPageA}}));
    EXPECT_EQ(notesOf(BookMarks1->TileList1), QStringList({"FavDetl.cds", "News", "Front page"}));
    const int tabsBefore = mainWindow().browserTabs()->count();

    // Clicking the renamed tile loads its address and opens exactly one new tab.
    clickTile(tiles, "Front page");
    EXPECT_EQ(mainWindow().addressBox()->currentText(), kPageA);
    EXPECT_EQ(mainWindow().browserTabs()->count(), tabsBefore + 1);
    // Opening a page walks nowhere.
    EXPECT_EQ(notesOf(tiles), QStringList({"FavDetl.cds", "News", "Front page"}));
}

}  // namespace
