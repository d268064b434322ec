/*
 * Drives the bookmarks window, its Add Folder dialog and the main window's tiles through a running
 * app. After each action it checks the table files and what every view shows. Callbacks passed to
 * whenShown act inside a dialog while the click that opened it is still running. stopApp and
 * startApp cycles check that stored rows are found again on the next start.
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "tests/bookmarks/bookmark_fixture.h"

using quillon::Tile;
using quillon::testing::BookmarkFixture;

namespace {

// The leading space is part of the warning text the app shows.
const QString kBlankNameWarning = " You Must Enter a BookMark Folder Name.";
const QString kPage = "http://127.0.0.1:1/page";
const QString kOther = "http://127.0.0.1:1/other";

class BookmarksWindowTest : public BookmarkFixture {
protected:
    void showBookmarksWindow() {
        BookMarks1->show();
        // The test waits until the window is exposed, so the clicks that follow reach its widgets.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(BookMarks1));
    }

    void setCurrentPage(const QString& name, const QString& url) {
        // This gives the main window an open page under a name, which is what Add URL stores.
        app->mainWindow().openStoredAddress(url, name);
    }
};

TEST_F(BookmarksWindowTest, AddFolderRefusesBlankNamesAndKeepsNamesAsTyped) {
    startApp();
    showBookmarksWindow();

    whenShown(AddFolder1, [] {
        EXPECT_EQ(AddFolder1->Label2->text(), "Add Folder Name Entered Above to ");
        AddFolder1->Edit1->setText("   ");
        // A name of only spaces is refused: the dialog stays up and is then closed by hand.
        QTest::mouseClick(AddFolder1->OKBtn, Qt::LeftButton);
        EXPECT_TRUE(AddFolder1->isVisible());
        QTest::mouseClick(AddFolder1->CloseBtn, Qt::LeftButton);
    });
    BookMarks1->AddFolderBtn->click();
    EXPECT_EQ(dialogs.warningNotes, QStringList{kBlankNameWarning});
    // Closing the dialog leaves the cancel flag set. Nothing is written.
    EXPECT_TRUE(Quillon1->CANCEL_FLG);
    EXPECT_TRUE(storedFolders().isEmpty());

    // Names are compared exactly as typed. The second "News" is refused, while " News " and "news"
    // are both distinct names.
    for (const char* name : {"News", "News", " News ", "news"}) addFolder(name);
    const QList<QStringList> topLevel = {{"", "News"}, {"", " News "}, {"", "news"}};
    EXPECT_EQ(storedFolders(), topLevel);  // written at once
    EXPECT_EQ(notesOf(BookMarks1->TileList1), QStringList({"News", " News ", "news"}));
    // The main window shows each new folder of its level at once.
    EXPECT_EQ(notesOf(mainWindow().tiles()), QStringList({"News", " News ", "news"}));
    // So does the add-to dialog's folder list.
    EXPECT_EQ(AddFav1->CMBBOOKMARKS->count(), 3);
    // Add-to choices are written as parent/name, so the top-level " News " appears as "/ News ".
    EXPECT_NE(AddFav1->CMBBOOKMARKS->findText("/ News "), -1);

    clickTile(BookMarks1->TileList1, "News");
    whenShown(AddFolder1, [] {
        // After entering News, the dialog names News as the target, and its edit box starts empty
        // again.
        EXPECT_EQ(AddFolder1->Label2->text(), "Add Folder Name Entered Above to News");
        EXPECT_TRUE(AddFolder1->Edit1->text().isEmpty());
        AddFolder1->Edit1->setText("Sport");
        QTest::mouseClick(AddFolder1->OKBtn, Qt::LeftButton);
    });
    BookMarks1->AddFolderBtn->click();
    EXPECT_EQ(storedFolders().last(), QStringList({"News", "Sport"}));
    EXPECT_EQ(Quillon1->CURRBOOKMK_FLDER, "Sport");
    // No new warning was raised, so the count is still the single one from the blank name.
    EXPECT_EQ(dialogs.warningNotes.size(), 1);
}

TEST_F(BookmarksWindowTest, AddUrlFollowsTheMainTilesAndSkipsDuplicates) {
    startApp();
    showBookmarksWindow();
    setCurrentPage("Page", kPage);
    // Nothing on the main window's top level yet: Add URL does nothing.
    BookMarks1->AddURLBtn->click();
    EXPECT_TRUE(storedBookmarks().isEmpty());
    EXPECT_EQ(BookMarks1->TileList1->count(), 0);
    // The main tiles follow the new folder at once, so Add URL works without a restart.
    addFolder("News");
    EXPECT_EQ(notesOf(mainWindow().tiles()), QStringList({"News"}));
    clickTile(BookMarks1->TileList1, "News");
    BookMarks1->AddURLBtn->click();
    // Inside News the window shows the up tile "." before the bookmark.
    EXPECT_EQ(notesOf(BookMarks1->TileList1), QStringList({".", "Page"}));
    EXPECT_EQ(storedBookmarks(), QList<QStringList>({{"", "News", "Page", kPage}}));
    stopApp();

    startApp();
    ASSERT_EQ(notesOf(mainWindow().tiles()), QStringList({"News"}));
    showBookmarksWindow();
    // After the restart both windows stand at the top level, and with no page open the label
    // explains that nothing was added.
    BookMarks1->AddURLBtn->click();
    EXPECT_EQ(notesOf(BookMarks1->TileList1), QStringList({"News"})) << "no page: nothing added";
    EXPECT_EQ(BookMarks1->Label1->text(), "No Web Page Open - Nothing Added");
    setCurrentPage("Page", kPage);
    BookMarks1->AddURLBtn->click();
    // The second add of the same URL is skipped, leaving one Page tile. That Page is stored with
    // an empty parent and folder.
    BookMarks1->AddURLBtn->click();
    EXPECT_EQ(notesOf(BookMarks1->TileList1), QStringList({"News", "Page"}));
    EXPECT_EQ(BookMarks1->TileList1->tile(1), (Tile{kPage, kPage, "Page", "URL"}));

    clickTile(BookMarks1->TileList1, "News");
    // News already holds this URL, so this add is skipped and News keeps one row.
    BookMarks1->AddURLBtn->click();
    addFolder("Sport");
    clickTile(BookMarks1->TileList1, "Sport");
    BookMarks1->AddURLBtn->click();
    setCurrentPage("Other", kOther);
    BookMarks1->AddURLBtn->click();
    const QList<QStringList> stored = {{"", "News", "Page", kPage},
                                       {"", "", "Page", kPage},
                                       {"News", "Sport", "Page", kPage},
                                       {"News", "Sport", "Other", kOther}};
    // Sport gets both pages, in the order they were added.
    EXPECT_EQ(storedBookmarks(), stored);
    stopApp();

    // Everything is found again by walking the main window's tiles.
    startApp();
    quillon::TileList* tiles = mainWindow().tiles();
    EXPECT_EQ(notesOf(tiles), QStringList({"News", "Page"}));
    clickTile(tiles, "News");
    // Each inner level lists the up tile first, then folders, then bookmarks.
    EXPECT_EQ(notesOf(tiles), QStringList({".", "Sport", "Page"}));
    clickTile(tiles, "Sport");
    EXPECT_EQ(notesOf(tiles), QStringList({".", "Other", "Page"}));
}

TEST_F(BookmarksWindowTest, BookMarksButtonShowsTheWindowModallyAndTheMainTilesFollowItsAdds) {
    writeFolders({{"", "News"}});
    startApp();
    whenShown(BookMarks1, [this] {
        // The window is modal while it is up, so this check and the add run inside the button's
        // click.
        EXPECT_EQ(QApplication::activeModalWidget(), BookMarks1);
        addFolder("Later");
        BookMarks1->close();
    });
    QTest::mouseClick(mainWindow().button("BookMarksBtn"), Qt::LeftButton);
    EXPECT_FALSE(BookMarks1->isVisible());
    // A folder added from the window is appended to the current main tiles rather than placed in
    // name order.
    EXPECT_EQ(notesOf(mainWindow().tiles()), QStringList({"News", "Later"}));
    // Walking in and out reloads the level, with the new folder in its key place.
    clickTile(mainWindow().tiles(), "News");
    clickTile(mainWindow().tiles(), ".");
    EXPECT_EQ(notesOf(mainWindow().tiles()), QStringList({"Later", "News"}));
}

}  // namespace
