#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "tests/bookmarks/bookmark_fixture.h"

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
        QFile news(dataPath("News"));
        ASSERT_TRUE(news.open(QIODevice::WriteOnly));
        news.write("not a bookmark");
    }

    QAction* menuItem(const char* name) { return Quillon1->PopupMenu1->findChild<QAction*>(name); }

    // Opens the rename and delete dialog from the tile menu and runs `step` in it.
    void inRenameDialog(const char* item, std::function<void()> step) {
        whenShown(DelRenFav1, std::move(step));
        menuItem(item)->trigger();
    }

    static void pressOk(const QString& typed, const QString& shown) {
        DelRenFav1->Edit1->setText(typed);
        QTest::mouseClick(DelRenFav1->OKBtn, Qt::LeftButton);
        EXPECT_EQ(DelRenFav1->Edit1->text(), shown);
    }
};

TEST_F(TileMenuTest, RenameChangesOnlyTheTileTextAndTouchesNoFile) {
    startApp();
    quillon::TileList* tiles = Quillon1->TileList1;
    ASSERT_EQ(notesOf(tiles), QStringList({"FavDetl.cds", "News", "Page A"}));
    const auto filesBefore = dataFolderFiles();

    selectTile(tiles, "FavDetl.cds");
    inRenameDialog("mnuDelFav", [] {
        EXPECT_EQ(DelRenFav1->Edit1->text(), "FavDetl.cds");
        QTest::mouseClick(DelRenFav1->DelFavBtn, Qt::LeftButton);
        EXPECT_FALSE(DelRenFav1->isVisible());
    });
    EXPECT_TRUE(BookMarks1->isVisible());
    EXPECT_EQ(notesOf(tiles), QStringList({"FavDetl.cds", "News", "Page A"}));

    selectTile(tiles, "News");
    inRenameDialog("mnuRenameFav", [] {
        EXPECT_EQ(DelRenFav1->Edit1->text(), "News");
        QTest::mouseClick(DelRenFav1->OKBtn, Qt::LeftButton);
        EXPECT_EQ(DelRenFav1->Edit1->text(), "News.Url");
        EXPECT_EQ(Quillon1->TileList1->tile(1).notes, "News.Url");
        pressOk("News.Url", "News.Url");
        pressOk("a.Url.b", "a.Url.b");
        pressOk("x.url", "x.url.Url");
        pressOk(" News ", " News .Url");
        EXPECT_TRUE(DelRenFav1->isVisible());
        QTest::mouseClick(DelRenFav1->CloseBtn, Qt::LeftButton);
    });
    EXPECT_EQ(notesOf(tiles), QStringList({"FavDetl.cds", " News .Url", "Page A"}));
    EXPECT_EQ(dataFolderFiles(), filesBefore);

    // The renamed tile leads into a folder of its new name; the next load shows the stored name.
    clickTile(tiles, " News .Url");
    EXPECT_EQ(notesOf(tiles), QStringList({"."}));
    clickTile(tiles, ".");
    EXPECT_EQ(notesOf(tiles), QStringList({"FavDetl.cds", "News", "Page A"}));
}

TEST_F(TileMenuTest, WithNoTileSelectedTheDialogIsEmptyAndChangesNothing) {
    startApp();
    Quillon1->TileList1->clearSelection();
    inRenameDialog("mnuRenameFav", [] {
        EXPECT_TRUE(DelRenFav1->Edit1->text().isEmpty());
        QTest::mouseClick(DelRenFav1->OKBtn, Qt::LeftButton);
        EXPECT_TRUE(DelRenFav1->Edit1->text().isEmpty());
        QTest::mouseClick(DelRenFav1->DelFavBtn, Qt::LeftButton);
    });
    EXPECT_EQ(notesOf(Quillon1->TileList1), QStringList({"FavDetl.cds", "News", "Page A"}));
}

TEST_F(TileMenuTest, RightClickOnATileOpensTheMenuAtItsFixedPlace) {
    startApp();
    quillon::TileList* tiles = Quillon1->TileList1;
    const QModelIndex news = tiles->model()->index(indexOf(tiles, "News"), 0);
    QTest::mouseClick(tiles->viewport(), Qt::RightButton, {}, tiles->visualRect(news).center());
    EXPECT_EQ(tiles->selectedIndex(), news.row());
    QTRY_VERIFY(Quillon1->PopupMenu1->isVisible());
    EXPECT_EQ(Quillon1->PopupMenu1->pos(), QPoint(100, 100));
    QStringList items;
    for (const QAction* item : Quillon1->PopupMenu1->actions()) {
        items << item->text();
        EXPECT_FALSE(item->icon().isNull()) << "each item has its picture";
    }
    EXPECT_EQ(items, QStringList({"Rename Favorite", "Delete Favorite"}));
    Quillon1->PopupMenu1->hide();
}

TEST_F(TileMenuTest, DeleteKeyAsksAboutTheSelectedTileAndRemovesNothing) {
    startApp();
    quillon::TileList* tiles = Quillon1->TileList1;
    const QList<QStringList> stored = storedBookmarks();

    QTest::keyClick(tiles, Qt::Key_Delete);  // nothing selected
    selectTile(tiles, "Page A");
    QTest::keyClick(tiles, Qt::Key_Backspace);
    EXPECT_TRUE(dialogs.questions.isEmpty());

    dialogs.answers.enqueue(Answer::Yes);
    QTest::keyClick(tiles, Qt::Key_Delete);
    EXPECT_EQ(dialogs.warnings, QStringList{"Do you want to Delete - Page A from the Favorites ?"});
    EXPECT_EQ(notesOf(tiles), QStringList({"FavDetl.cds", "News", "Page A"}));
    stopApp();
    EXPECT_EQ(storedBookmarks(), stored);
}

TEST_F(TileMenuTest, RenamedBookmarkTileStillOpensItsAddress) {
    startApp();
    quillon::TileList* tiles = Quillon1->TileList1;
    selectTile(tiles, "Page A");
    inRenameDialog("mnuRenameFav", [] { QTest::mouseClick(DelRenFav1->OKBtn, Qt::LeftButton); });
    BookMarks1->hide();
    const int tabsBefore = Quillon1->TabControl2->count();

    clickTile(tiles, "Page A.Url");
    EXPECT_EQ(Quillon1->Edit1->currentText(), kPageA);
    EXPECT_EQ(Quillon1->TabControl2->count(), tabsBefore + 1);
    // Opening a page walks nowhere.
    EXPECT_EQ(notesOf(tiles), QStringList({"FavDetl.cds", "News", "Page A.Url"}));
}

}  // namespace
