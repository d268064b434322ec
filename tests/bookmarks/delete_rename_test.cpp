/*
 * Checks deleting and renaming favorites, from both the main window's tiles and the bookmarks
 * window, against a fixed tree where the bookmarks window starts two levels down at News/Sport.
 * Questions are answered in turn from the dialogs.answers queue. The tests then compare the file
 * rows, the tiles of each view, the add-to folder list and the options list.
 */
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "tests/bookmarks/bookmark_fixture.h"

using Answer = quillon::DialogService::Answer;
using quillon::testing::BookmarkFixture;

namespace {

// News holds Sport, which holds Tennis; each level holds one bookmark.
class DeleteRenameTest : public BookmarkFixture {
protected:
    void SetUp() override {
        BookmarkFixture::SetUp();
        // The tables are written before startApp so the program reads this tree when it starts.
        writeFolders({{"", "News"}, {"News", "Sport"}, {"Sport", "Tennis"}, {"", "Work"}});
        writeBookmarks({{"", "", "Top", "http://127.0.0.1:1/top"},
                        {"", "News", "N", "http://127.0.0.1:1/n"},
                        {"News", "Sport", "S", "http://127.0.0.1:1/s"},
                        {"Sport", "Tennis", "T", "http://127.0.0.1:1/t"},
                        {"", "Work", "W", "http://127.0.0.1:1/w"}});
        startApp();
        // The bookmarks window stands inside the tree.
        clickTile(BookMarks1->TileList1, "News");
        clickTile(BookMarks1->TileList1, "Sport");
        ASSERT_EQ(notesOf(BookMarks1->TileList1), QStringList({".", "Tennis", "S"}));
    }

    static QStringList folderList() {
        QStringList items;
        for (int i = 0; i < AddFav1->CMBBOOKMARKS->count(); ++i)
            items << AddFav1->CMBBOOKMARKS->itemText(i);
        return items;
    }
};

TEST_F(DeleteRenameTest, AFolderGoesWithAllItHoldsAfterASecondQuestion) {
    quillon::TileList* tiles = mainWindow().tiles();
    const QString first = "Do you want to Delete - News from the Favorites ?";
    // The count covers the whole tree: N, S and T are 3 bookmarks, and Sport and Tennis are 2
    // folders.
    const QString second = "The folder \"News\" holds 3 bookmarks and 2 folders. Delete them all ?";
    const auto folders = storedFolders();
    const auto bookmarks = storedBookmarks();

    selectTile(tiles, "News");
    dialogs.answers.enqueue(Answer::No);
    QTest::keyClick(tiles, Qt::Key_Delete);
    dialogs.answers.enqueue(Answer::Yes);
    dialogs.answers.enqueue(Answer::No);
    QTest::keyClick(tiles, Qt::Key_Delete);
    // The first try stops at the first question. The second is accepted there but declined at the
    // count question. All three questions are recorded, and no row changes.
    EXPECT_EQ(dialogs.warnings, QStringList({first, first, second}));
    EXPECT_EQ(storedFolders(), folders);
    EXPECT_EQ(storedBookmarks(), bookmarks);

    selectTile(tiles, "News");
    dialogs.answers.enqueue(Answer::Yes);
    dialogs.answers.enqueue(Answer::Yes);
    QTest::keyClick(tiles, Qt::Key_Delete);
    // Both answers are Yes, so every News, Sport and Tennis row goes. The top-level Top and Work's
    // rows remain.
    EXPECT_EQ(storedFolders(), QList<QStringList>({{"", "Work"}}));
    EXPECT_EQ(storedBookmarks(), QList<QStringList>({{"", "", "Top", "http://127.0.0.1:1/top"},
                                                     {"", "Work", "W", "http://127.0.0.1:1/w"}}));
    EXPECT_EQ(notesOf(tiles), QStringList({"Work", "Top"}));
    // The bookmarks window stood inside the deleted folder: it is back at the top.
    EXPECT_EQ(BookMarks1->BookMarkView.Folders.PARENT_CNT, 0);
    EXPECT_EQ(notesOf(BookMarks1->TileList1), QStringList({"Work", "Top"}));
    EXPECT_EQ(folderList(), QStringList({"/Work"}));
}

TEST_F(DeleteRenameTest, TheBookmarksWindowDeletesItsSelectedTile) {
    // An empty folder goes after the first question alone.
    selectTile(BookMarks1->TileList1, "Tennis");
    BookMarks1->DeleteBtn->click();  // answered No
    dialogs.answers.enqueue(Answer::Yes);
    dialogs.answers.enqueue(Answer::Yes);
    BookMarks1->DeleteBtn->click();
    // Three questions in all: one from the declined click and two from the accepted one.
    EXPECT_EQ(dialogs.warnings.size(), 3);
    EXPECT_TRUE(dialogs.warnings.last().startsWith(
        "The folder \"Tennis\" holds 1 bookmark and 0 folders."));
    EXPECT_EQ(notesOf(BookMarks1->TileList1), QStringList({".", "S"}));

    selectTile(BookMarks1->TileList1, "S");
    dialogs.answers.enqueue(Answer::Yes);
    BookMarks1->DeleteBtn->click();
    // A bookmark is deleted after the first question alone.
    EXPECT_EQ(dialogs.warnings.last(), "Do you want to Delete - S from the Favorites ?");
    EXPECT_EQ(notesOf(BookMarks1->TileList1), QStringList({"."}));
    // Five bookmarks minus T and S leaves three. Sport/Tennis is also gone from the folder list.
    EXPECT_EQ(storedBookmarks().size(), 3);
    EXPECT_EQ(folderList(), QStringList({"/News", "/Work", "News/Sport"}));

    selectTile(BookMarks1->TileList1, ".");
    BookMarks1->DeleteBtn->click();
    // Selecting the up tile asks nothing, so the count stays at four.
    EXPECT_EQ(dialogs.warnings.size(), 4) << "the up tile is no favorite";
}

TEST_F(DeleteRenameTest, ARenamedFolderCarriesItsTreeAndEveryViewFollows) {
    mainWindow().button("OptnBtn")->click();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(SetOptn1));
    // The index is taken from the add-to folder list, which relies on the options list holding the
    // same entries in the same order.
    SetOptn1->ListBox2->item(folderList().indexOf("/Work"))->setCheckState(Qt::Checked);

    selectTile(mainWindow().tiles(), "News");
    whenShown(DelRenFav1, [] {
        DelRenFav1->Edit1->setText("World");
        QTest::mouseClick(DelRenFav1->OKBtn, Qt::LeftButton);
        // The dialog now acts on the new name.
        DelRenFav1->Edit1->setText("Work");
        QTest::mouseClick(DelRenFav1->OKBtn, Qt::LeftButton);
        EXPECT_EQ(DelRenFav1->StatusLabel->text(), "Folder Not Renamed - Work Already Exists");
    });
    mainWindow().tileMenu()->findChild<QAction*>("mnuRenameFav")->trigger();

    EXPECT_EQ(
        storedFolders(),
        QList<QStringList>({{"", "World"}, {"World", "Sport"}, {"Sport", "Tennis"}, {"", "Work"}}));
    EXPECT_EQ(storedBookmarks(),
              QList<QStringList>({{"", "", "Top", "http://127.0.0.1:1/top"},
                                  {"", "World", "N", "http://127.0.0.1:1/n"},
                                  {"World", "Sport", "S", "http://127.0.0.1:1/s"},
                                  {"Sport", "Tennis", "T", "http://127.0.0.1:1/t"},
                                  {"", "Work", "W", "http://127.0.0.1:1/w"}}));
    // The main tiles show folders in name order, then bookmarks.
    EXPECT_EQ(notesOf(mainWindow().tiles()), QStringList({"Work", "World", "Top"}));
    EXPECT_EQ(folderList(), QStringList({"/Work", "/World", "Sport/Tennis", "World/Sport"}));
    QStringList choices, ticked;
    for (int i = 0; i < SetOptn1->ListBox2->count(); ++i) {
        choices << SetOptn1->ListBox2->item(i)->text();
        if (SetOptn1->ListBox2->item(i)->checkState() == Qt::Checked)
            ticked << SetOptn1->ListBox2->item(i)->text();
    }
    EXPECT_EQ(choices, folderList());
    // The options list is rebuilt to match the folder list and still ticks /Work.
    EXPECT_EQ(ticked, QStringList({"/Work"}));
    SetOptn1->close();

    // The bookmarks window inside the tree stays where it was, under the new name.
    EXPECT_EQ(notesOf(BookMarks1->TileList1), QStringList({".", "Tennis", "S"}));
    clickTile(BookMarks1->TileList1, ".");
    // Going up from Sport shows the level of World, with its Sport folder and N.
    EXPECT_EQ(notesOf(BookMarks1->TileList1), QStringList({".", "Sport", "N"}));
}

}  // namespace
