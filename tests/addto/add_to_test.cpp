/*
 * Tests of the add-to dialog driven through its widgets as a user would. Each test writes table
 * files, starts the program, opens a page and shows the dialog, then checks the radio buttons, the
 * status label, the program's tables and toolbar and, where it matters, the files on disk after
 * the program stops.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

#include "app/forms.h"
#include "collections/bookmark_store.h"
#include "collections/site_store.h"
#include "tests/addto/add_to_fixture.h"

namespace quillon::testing {
namespace {

using AddToTest = AddToFixture;

// Each case runs once with bookmark folders and once without, and once with the combos already on
// their first item: the first showing must pick no destination whatever the combos held, and its
// status names the first folder when there are folders, else the first list.
TEST_F(AddToTest, FirstShowingChoosesNoDestinationAndOKAddsNothing) {
    struct Case {
        bool folders;
        bool comboAlreadyOnFirstItem;  // as a combo filled from empty would be
        QString status;
    };
    const QList<Case> cases = {
        {true, false, "Add to BookMarks - /News"},
        {true, true, "Add to BookMarks - /News"},
        {false, false, "Add to List - Alpha"},
        {false, true, "Add to List - Alpha"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status.toStdString() + (c.comboAlreadyOnFirstItem ? " preselected" : ""));
        // Each case starts a fresh program, so the folders file from an earlier case is removed
        // for the cases without folders.
        QFile::remove(dataPath("FavFolders.cds"));
        writeLists({"Alpha", "Beta"});
        if (c.folders) writeFolders({{"", "News"}, {"News", "Sport"}});
        startApp();
        if (c.comboAlreadyOnFirstItem) {
            for (QComboBox* combo : {AddFav1->CMBLIST, AddFav1->CMBBOOKMARKS}) {
                // Signals are blocked so moving to item 0 looks like a combo filled from empty,
                // with no change signal sent.
                const QSignalBlocker quiet(combo);
                if (combo->count() > 0) combo->setCurrentIndex(0);
            }
        }
        setCurrentPage("http://127.0.0.1:9/page", "Page");
        showDialog();
        EXPECT_EQ(AddFav1->windowTitle(), "Add to Favorites or List");
        EXPECT_EQ(radiosOn(), "");
        EXPECT_EQ(status(), c.status);
        EXPECT_EQ(AddFav1->CMBLIST->currentText(), "Alpha");

        clickOK();
        EXPECT_EQ(status(), c.status);
        EXPECT_TRUE(addressRows().isEmpty());
        EXPECT_EQ(app->bookmarkStore().bookmarksTable().recordCount(), 0);
        EXPECT_EQ(app->siteStore().count(), 0);
        EXPECT_EQ(mainWindow().siteButtons()->count(), 0);
        destroyApp();
    }
}

TEST_F(AddToTest, ListAdditionsArePostedOnlyAndTheListsTreeShowsThemAtOnce) {
    writeLists({"Alpha", "Beta"});
    writeFolders({{"", "News"}});
    startApp();
    const QByteArray addressesBefore = fileBytes("ListDtl.cds");
    setCurrentPage("http://127.0.0.1:9/page", "Page");
    showDialog();

    // Clicking the list combo turns on the list radio while the status keeps naming the folder.
    QTest::mouseClick(AddFav1->CMBLIST, Qt::LeftButton);
    AddFav1->CMBLIST->hidePopup();
    EXPECT_EQ(radiosOn(), "L");
    EXPECT_EQ(status(), "Add to BookMarks - /News") << "a click on the combo keeps the status";

    choose(AddFav1->CMBLIST, "Beta");
    EXPECT_EQ(status(), "Add to List - Beta");
    clickOK();
    // Two OKs give two identical rows, while the file keeps its old bytes because list rows are
    // only posted.
    clickOK();
    const QList<QStringList> twice = {{"Beta", "http://127.0.0.1:9/page"},
                                      {"Beta", "http://127.0.0.1:9/page"}};
    EXPECT_EQ(addressRows(), twice);
    EXPECT_EQ(status(), "Added to List - Beta");
    EXPECT_EQ(fileBytes("ListDtl.cds"), addressesBefore);

    const QAbstractItemModel* tree = mainWindow().listsTree()->model();
    // Row 1 of the lists tree is Beta, and both added addresses show under it at once.
    const QModelIndex beta = tree->index(1, 0);
    ASSERT_TRUE(beta.isValid());
    EXPECT_EQ(tree->rowCount(beta), 2);

    stopApp();
    EXPECT_EQ(storedAddresses(), twice);
}

TEST_F(AddToTest, BookmarkGoesIntoTheChosenFolderPairOnceAndIsSavedAtOnce) {
    writeFolders({{"", "a/b"}, {"a/b", "x"}});
    startApp();
    setCurrentPage("http://127.0.0.1:9/page", "Page");
    showDialog();
    // Item 1 joins the pair a/b and x; the top-level folder, whose parent is empty, shows as
    // "/a/b".
    ASSERT_EQ(AddFav1->CMBBOOKMARKS->itemText(1), "a/b/x");

    choose(AddFav1->CMBBOOKMARKS, "a/b/x");
    QTest::mouseClick(AddFav1->RDBOOKMARK, Qt::LeftButton);
    EXPECT_EQ(status(), "Add to BookMarks - a/b/x");
    clickOK();
    EXPECT_EQ(status(), "Added to BookMarks - a/b/x");
    const QList<QStringList> inX = {{"a/b", "x", "Page", "http://127.0.0.1:9/page"}};
    EXPECT_EQ(storedBookmarks(), inX) << "the item's own pair, written at once";

    // A second OK into the same folder finds the bookmark already there and adds nothing.
    QTest::mouseClick(AddFav1->RDBOOKMARK, Qt::LeftButton);
    clickOK();
    EXPECT_EQ(status(), "Add to BookMarks - a/b/x") << "a bookmark already there is skipped";
    EXPECT_EQ(storedBookmarks(), inX);

    choose(AddFav1->CMBBOOKMARKS, "/a/b");
    clickOK();
    EXPECT_EQ(status(), "Added to BookMarks - /a/b");
    EXPECT_EQ(storedBookmarks().size(), 2);
    EXPECT_TRUE(storedBookmarks().contains({"", "a/b", "Page", "http://127.0.0.1:9/page"}));
}

TEST_F(AddToTest, ToolbarAdditionsAreSavedAtOnceAndShowTheToolbar) {
    writeSites({{"Earlier", "http://127.0.0.1:9/earlier"}});
    startApp();
    ASSERT_TRUE(mainWindow().siteToolBar()->isHidden());
    ASSERT_FALSE(SetOptn1->CHKTOOLBAR->isChecked());
    setCurrentPage("http://127.0.0.1:9/page", "Page");
    showDialog();

    QTest::mouseClick(AddFav1->RDTOOLBAR, Qt::LeftButton);
    EXPECT_EQ(status(), "Add to ToolBar Page");
    clickOK();
    EXPECT_EQ(status(), "Added to ToolBar Page");
    EXPECT_FALSE(mainWindow().siteToolBar()->isHidden());
    EXPECT_TRUE(SetOptn1->CHKTOOLBAR->isChecked());
    EXPECT_TRUE(Quillon1->DISPTOOLBAR2_FLG);
    clickOK();

    // Toolbar sites, unlike bookmarks, are written again when they repeat.
    const QList<QStringList> sites = {{"Earlier", "http://127.0.0.1:9/earlier"},
                                      {"Page", "http://127.0.0.1:9/page"},
                                      {"Page", "http://127.0.0.1:9/page"}};
    EXPECT_EQ(storedSites(), sites) << "written at once, duplicates included";
    QStringList buttons;
    for (int i = 0; i < mainWindow().siteButtons()->count(); ++i)
        buttons << mainWindow().siteButtons()->item(i)->text();
    // Each button text starts with 14 spaces.
    const QString room(14, u' ');
    EXPECT_EQ(buttons, QStringList({room + "Earlier", room + "Page", room + "Page"}));

    // A restart shows whether the toolbar option and all three sites were stored.
    stopApp();
    startApp();
    EXPECT_FALSE(mainWindow().siteToolBar()->isHidden()) << "the option was stored at exit";
    EXPECT_EQ(mainWindow().siteButtons()->count(), 3);
}

TEST_F(AddToTest, WithoutAChosenItemOKAddsNothing) {
    writeLists({"Alpha"});
    startApp();
    setCurrentPage("http://127.0.0.1:9/page", "Page");
    showDialog();

    QTest::mouseClick(AddFav1->RDBOOKMARK, Qt::LeftButton);
    EXPECT_EQ(status(), "No BookMark Folder chosen");
    clickOK();
    EXPECT_EQ(app->bookmarkStore().bookmarksTable().recordCount(), 0);

    // Index -1 clears the list choice, so the list radio has nothing to add to.
    AddFav1->CMBLIST->setCurrentIndex(-1);
    QTest::mouseClick(AddFav1->RDLIST, Qt::LeftButton);
    EXPECT_EQ(status(), "No List chosen");
    clickOK();
    EXPECT_TRUE(addressRows().isEmpty());
    EXPECT_EQ(status(), "No List chosen");
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(AddToTest, WithNoPageOpenNothingIsAddedAndTheStatusSaysSo) {
    writeLists({"Alpha"});
    writeFolders({{"", "News"}});
    startApp();
    setCurrentPage("", "");
    showDialog();
    // Each destination is tried in turn, and each must report that no page is open.
    for (QRadioButton* destination : {AddFav1->RDLIST, AddFav1->RDBOOKMARK, AddFav1->RDTOOLBAR}) {
        SCOPED_TRACE(destination->objectName().toStdString());
        QTest::mouseClick(destination, Qt::LeftButton);
        clickOK();
        EXPECT_EQ(status(), "No Web Page Open - Nothing Added");
    }
    EXPECT_TRUE(addressRows().isEmpty());
    EXPECT_TRUE(storedBookmarks().isEmpty());
    EXPECT_TRUE(storedSites().isEmpty());
    EXPECT_EQ(mainWindow().siteButtons()->count(), 0);
    EXPECT_TRUE(mainWindow().siteToolBar()->isHidden());
    stopApp();
    // Stopping the program shows that nothing was posted for writing at exit.
    EXPECT_TRUE(storedAddresses().isEmpty()) << "nothing was posted to be written at exit";
}

TEST_F(AddToTest, CancelHidesTheDialogWhichKeepsItsStateForTheNextShowing) {
    writeLists({"Alpha", "Beta"});
    startApp();
    setCurrentPage("http://127.0.0.1:9/page", "Page");
    showDialog();
    QTest::mouseClick(AddFav1->RDTOOLBAR, Qt::LeftButton);
    choose(AddFav1->CMBLIST, "Beta");
    QTest::mouseClick(AddFav1->CancelBtn, Qt::LeftButton);
    EXPECT_FALSE(AddFav1->isVisible());

    showDialog();
    // The chosen radio survives the cancel while the list combo goes back to its first item.
    EXPECT_EQ(radiosOn(), "T");
    EXPECT_EQ(AddFav1->CMBLIST->currentText(), "Alpha") << "each showing picks the first item";
    EXPECT_EQ(status(), "Add to List - Alpha");
}

}  // namespace
}  // namespace quillon::testing
