#include <QApplication>
#include <QTest>

#include "tests/bookmarks/bookmark_fixture.h"
#include "tests/support/add_to_dialog_driver.h"
#include "tests/support/modal_step.h"

using quillon::Tile;
using quillon::testing::AddToDialogDriver;
using quillon::testing::BookmarkFixture;
using quillon::testing::clickTile;
using quillon::testing::notesOf;

namespace {

const QString kBlankNameWarning = " You Must Enter a BookMark Folder Name.";
const QString kPage = "http://127.0.0.1:1/page";
const QString kOther = "http://127.0.0.1:1/other";

using BookmarksWindowTest = BookmarkFixture;

TEST_F(BookmarksWindowTest, AddFolderRefusesBlankNamesAndKeepsNamesAsTyped) {
    startApp();
    bookmarks().open();

    const auto dialog = newFolder();
    dialog.whenShown([dialog] {
        EXPECT_EQ(dialog.destination(), "Add Folder Name Entered Above to ");
        dialog.enterName("   ");
        EXPECT_TRUE(dialog.window().isVisible());
        dialog.press("CloseBtn");
    });
    bookmarks().press("AddFolderBtn");
    EXPECT_EQ(dialogs.warningNotes, QStringList{kBlankNameWarning});
    EXPECT_TRUE(storedFolders().isEmpty());

    for (const char* name : {"News", "News", " News ", "news"}) addFolder(name);
    const QList<QStringList> topLevel = {{"", "News"}, {"", " News "}, {"", "news"}};
    EXPECT_EQ(storedFolders(), topLevel);  // written at once
    EXPECT_EQ(bookmarks().tileNotes(), QStringList({"News", " News ", "news"}));
    // The main window shows each new folder of its level at once.
    EXPECT_EQ(notesOf(mainTiles()), QStringList({"News", " News ", "news"}));
    // So does the add-to dialog's folder list.
    const QStringList folderList = AddToDialogDriver(*app).items("CMBBOOKMARKS");
    EXPECT_EQ(folderList.size(), 3);
    EXPECT_TRUE(folderList.contains("/ News "));

    bookmarks().clickTile("News");
    dialog.whenShown([dialog] {
        EXPECT_EQ(dialog.destination(), "Add Folder Name Entered Above to News");
        EXPECT_TRUE(dialog.text("Edit1").isEmpty());
        dialog.enterName("Sport");
    });
    bookmarks().press("AddFolderBtn");
    EXPECT_EQ(storedFolders().last(), QStringList({"News", "Sport"}));
    EXPECT_EQ(dialogs.warningNotes.size(), 1);
    // Closed without OK, the dialog adds nothing, whatever was typed.
    dialog.whenShown([dialog] {
        dialog.type("Edit1", "Typed");
        dialog.press("CloseBtn");
    });
    bookmarks().press("AddFolderBtn");
    EXPECT_EQ(storedFolders().size(), 4);
}

TEST_F(BookmarksWindowTest, AddUrlFollowsTheMainTilesAndSkipsDuplicates) {
    startApp();
    bookmarks().open();
    bookmarks().showPage({kPage, "Page"});
    // Nothing on the main window's top level yet: Add URL does nothing.
    bookmarks().press("AddURLBtn");
    EXPECT_TRUE(storedBookmarks().isEmpty());
    EXPECT_TRUE(bookmarks().tileNotes().isEmpty());
    // The main tiles follow the new folder at once, so Add URL works without a restart.
    addFolder("News");
    EXPECT_EQ(notesOf(mainTiles()), QStringList({"News"}));
    bookmarks().clickTile("News");
    bookmarks().press("AddURLBtn");
    EXPECT_EQ(bookmarks().tileNotes(), QStringList({".", "Page"}));
    EXPECT_EQ(storedBookmarks(), QList<QStringList>({{"", "News", "Page", kPage}}));
    stopApp();

    startApp();
    ASSERT_EQ(notesOf(mainTiles()), QStringList({"News"}));
    bookmarks().open();
    bookmarks().press("AddURLBtn");
    EXPECT_EQ(bookmarks().tileNotes(), QStringList({"News"})) << "no page: nothing added";
    EXPECT_EQ(bookmarks().status(), "No Web Page Open - Nothing Added");
    bookmarks().showPage({kPage, "Page"});
    bookmarks().press("AddURLBtn");
    bookmarks().press("AddURLBtn");
    EXPECT_EQ(bookmarks().tileNotes(), QStringList({"News", "Page"}));
    EXPECT_EQ(bookmarks().tiles().tile(1), (Tile{kPage, kPage, "Page", "URL"}));

    bookmarks().clickTile("News");
    bookmarks().press("AddURLBtn");
    addFolder("Sport");
    bookmarks().clickTile("Sport");
    bookmarks().press("AddURLBtn");
    bookmarks().showPage({kOther, "Other"});
    bookmarks().press("AddURLBtn");
    const QList<QStringList> stored = {{"", "News", "Page", kPage},
                                       {"", "", "Page", kPage},
                                       {"News", "Sport", "Page", kPage},
                                       {"News", "Sport", "Other", kOther}};
    EXPECT_EQ(storedBookmarks(), stored);
    stopApp();

    // Everything is found again by walking the main window's tiles.
    startApp();
    quillon::TileList& tiles = mainTiles();
    EXPECT_EQ(notesOf(tiles), QStringList({"News", "Page"}));
    clickTile(tiles, "News");
    EXPECT_EQ(notesOf(tiles), QStringList({".", "Sport", "Page"}));
    clickTile(tiles, "Sport");
    EXPECT_EQ(notesOf(tiles), QStringList({".", "Other", "Page"}));
}

TEST_F(BookmarksWindowTest, BookMarksButtonShowsTheWindowModallyAndTheMainTilesFollowItsAdds) {
    writeFolders({{"", "News"}});
    startApp();
    QWidget& window = bookmarks().window();
    quillon::testing::whenShown(window, [this, &window] {
        EXPECT_EQ(QApplication::activeModalWidget(), &window);
        addFolder("Later");
        window.close();
    });
    mainWindow().press("BookMarksBtn");
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(notesOf(mainTiles()), QStringList({"News", "Later"}));
    // Walking in and out reloads the level, with the new folder in its key place.
    clickTile(mainTiles(), "News");
    clickTile(mainTiles(), ".");
    EXPECT_EQ(notesOf(mainTiles()), QStringList({"Later", "News"}));
}

}  // namespace
