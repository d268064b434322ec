#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "options/options_dialog.h"
#include "tests/bookmarks/bookmark_fixture.h"
#include "tests/support/add_to_dialog_driver.h"
#include "tests/support/options_dialog_driver.h"

using Answer = quillon::DialogService::Answer;
using quillon::testing::AddToDialogDriver;
using quillon::testing::BookmarkFixture;
using quillon::testing::notesOf;
using quillon::testing::selectTile;

namespace {

// News holds Sport, which holds Tennis; each level holds one bookmark.
class DeleteRenameTest : public BookmarkFixture {
protected:
    void SetUp() override {
        BookmarkFixture::SetUp();
        writeFolders({{"", "News"}, {"News", "Sport"}, {"Sport", "Tennis"}, {"", "Work"}});
        writeBookmarks({{"", "", "Top", "http://127.0.0.1:1/top"},
                        {"", "News", "N", "http://127.0.0.1:1/n"},
                        {"News", "Sport", "S", "http://127.0.0.1:1/s"},
                        {"Sport", "Tennis", "T", "http://127.0.0.1:1/t"},
                        {"", "Work", "W", "http://127.0.0.1:1/w"}});
        startApp();
        // The bookmarks window stands inside the tree.
        bookmarks().open();
        bookmarks().clickTile("News");
        bookmarks().clickTile("Sport");
        ASSERT_EQ(bookmarks().tileNotes(), QStringList({".", "Tennis", "S"}));
    }

    QStringList folderList() const { return AddToDialogDriver(*app).items("CMBBOOKMARKS"); }
};

TEST_F(DeleteRenameTest, AFolderGoesWithAllItHoldsAfterASecondQuestion) {
    quillon::TileList& tiles = mainTiles();
    const QString first = "Do you want to Delete - News from the Favorites ?";
    const QString second = "The folder \"News\" holds 3 bookmarks and 2 folders. Delete them all ?";
    const auto foldersBefore = storedFolders();
    const auto bookmarksBefore = storedBookmarks();

    selectTile(tiles, "News");
    dialogs.answers.enqueue(Answer::No);
    QTest::keyClick(&tiles, Qt::Key_Delete);
    dialogs.answers.enqueue(Answer::Yes);
    dialogs.answers.enqueue(Answer::No);
    QTest::keyClick(&tiles, Qt::Key_Delete);
    EXPECT_EQ(dialogs.warnings, QStringList({first, first, second}));
    EXPECT_EQ(storedFolders(), foldersBefore);
    EXPECT_EQ(storedBookmarks(), bookmarksBefore);

    selectTile(tiles, "News");
    dialogs.answers.enqueue(Answer::Yes);
    dialogs.answers.enqueue(Answer::Yes);
    QTest::keyClick(&tiles, Qt::Key_Delete);
    EXPECT_EQ(storedFolders(), QList<QStringList>({{"", "Work"}}));
    EXPECT_EQ(storedBookmarks(), QList<QStringList>({{"", "", "Top", "http://127.0.0.1:1/top"},
                                                     {"", "Work", "W", "http://127.0.0.1:1/w"}}));
    EXPECT_EQ(notesOf(tiles), QStringList({"Work", "Top"}));
    // The bookmarks window stood inside the deleted folder: it is back at the top.
    EXPECT_EQ(bookmarks().tileNotes(), QStringList({"Work", "Top"}));
    EXPECT_EQ(folderList(), QStringList({"/Work"}));
}

TEST_F(DeleteRenameTest, TheBookmarksWindowDeletesItsSelectedTile) {
    // An empty folder goes after the first question alone.
    bookmarks().selectTile("Tennis");
    bookmarks().press("DeleteBtn");  // answered No
    dialogs.answers.enqueue(Answer::Yes);
    dialogs.answers.enqueue(Answer::Yes);
    bookmarks().press("DeleteBtn");
    EXPECT_EQ(dialogs.warnings.size(), 3);
    EXPECT_TRUE(dialogs.warnings.last().startsWith(
        "The folder \"Tennis\" holds 1 bookmark and 0 folders."));
    EXPECT_EQ(bookmarks().tileNotes(), QStringList({".", "S"}));

    bookmarks().selectTile("S");
    dialogs.answers.enqueue(Answer::Yes);
    bookmarks().press("DeleteBtn");
    EXPECT_EQ(dialogs.warnings.last(), "Do you want to Delete - S from the Favorites ?");
    EXPECT_EQ(bookmarks().tileNotes(), QStringList({"."}));
    EXPECT_EQ(storedBookmarks().size(), 3);
    EXPECT_EQ(folderList(), QStringList({"/News", "/Work", "News/Sport"}));

    bookmarks().selectTile(".");
    bookmarks().press("DeleteBtn");
    EXPECT_EQ(dialogs.warnings.size(), 4) << "the up tile is no favorite";
}

TEST_F(DeleteRenameTest, ARenamedFolderCarriesItsTreeAndEveryViewFollows) {
    const quillon::testing::OptionsDialogDriver options(*app);
    options.open();
    options.tick("ListBox2", int(folderList().indexOf("/Work")));

    selectTile(mainTiles(), "News");
    const auto dialog = tileEdit();
    dialog.whenShown([dialog] {
        dialog.rename("World");
        // The dialog now acts on the new name.
        dialog.rename("Work");
        EXPECT_EQ(dialog.status(), "Folder Not Renamed - Work Already Exists");
    });
    mainWindow().find<QMenu>("PopupMenu1")->findChild<QAction*>("mnuRenameFav")->trigger();

    EXPECT_EQ(
        storedFolders(),
        QList<QStringList>({{"", "World"}, {"World", "Sport"}, {"Sport", "Tennis"}, {"", "Work"}}));
    EXPECT_EQ(storedBookmarks(),
              QList<QStringList>({{"", "", "Top", "http://127.0.0.1:1/top"},
                                  {"", "World", "N", "http://127.0.0.1:1/n"},
                                  {"World", "Sport", "S", "http://127.0.0.1:1/s"},
                                  {"Sport", "Tennis", "T", "http://127.0.0.1:1/t"},
                                  {"", "Work", "W", "http://127.0.0.1:1/w"}}));
    EXPECT_EQ(notesOf(mainTiles()), QStringList({"Work", "World", "Top"}));
    EXPECT_EQ(folderList(), QStringList({"/Work", "/World", "Sport/Tennis", "World/Sport"}));
    QStringList ticked;
    const QStringList choices = options.items("ListBox2");
    for (int i = 0; i < choices.size(); ++i)
        if (options.isTicked("ListBox2", i)) ticked << choices[i];
    EXPECT_EQ(choices, folderList());
    EXPECT_EQ(ticked, QStringList({"/Work"}));
    options.close();

    // The bookmarks window inside the tree stays where it was, under the new name.
    EXPECT_EQ(bookmarks().tileNotes(), QStringList({".", "Tennis", "S"}));
    bookmarks().clickTile(".");
    EXPECT_EQ(bookmarks().tileNotes(), QStringList({".", "Sport", "N"}));
}

}  // namespace
