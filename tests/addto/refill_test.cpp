// After a refill each combo names again the item it showed, so OK never adds to a destination
// other than the one the status line names.
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>

#include "collections/bookmark_levels.h"
#include "collections/bookmark_store.h"
#include "collections/list_runner.h"
#include "collections/list_store.h"
#include "tests/addto/add_to_fixture.h"
#include "tests/support/list_runner_driver.h"

namespace quillon::testing {
namespace {

using RefillTest = AddToFixture;

TEST_F(RefillTest, TheListComboKeepsItsNameOrTakesTheNearestAndTheStatusFollows) {
    writeLists({"A", "B", "C"});
    startApp();
    setCurrentPage("http://127.0.0.1:9/page", "Page");
    showDialog();
    choose("CMBLIST", "B");
    dialog().press("RDLIST");
    EXPECT_EQ(status(), "Add to List - B");

    saveNewList("AA");
    EXPECT_EQ(dialog().items("CMBLIST").size(), 4);
    EXPECT_EQ(dialog().text("CMBLIST"), "B");
    EXPECT_EQ(status(), "Add to List - B");

    Table& lists = app->listStore().definitionsTable();
    ASSERT_TRUE(lists.locate("ListName", "B"));
    lists.remove();
    saveNewList("D");
    EXPECT_EQ(dialog().text("CMBLIST"), "C") << "B stood third: the third item now";
    EXPECT_EQ(status(), "Add to List - C");
    clickOK();
    EXPECT_EQ(addressRows(), (QList<QStringList>{{"C", "http://127.0.0.1:9/page"}}));

    // A status line naming another destination stays as it is.
    dialog().press("RDTOOLBAR");
    ASSERT_TRUE(lists.locate("ListName", "C"));
    lists.remove();
    saveNewList("E");
    EXPECT_EQ(dialog().text("CMBLIST"), "D");
    EXPECT_EQ(status(), "Add to ToolBar Page");
}

TEST_F(RefillTest, TheFolderComboKeepsItsFolderWhenTheFolderTableIsReopened) {
    writeFolders({{"", "Beta"}, {"", "Gamma"}});
    startApp();
    setCurrentPage("http://127.0.0.1:9/page", "Page");
    showDialog();
    choose("CMBBOOKMARKS", "/Gamma");
    EXPECT_EQ(status(), "Add to BookMarks - /Gamma");

    ASSERT_TRUE(addFolderRow(app->bookmarkStore().foldersTable(), "", "Alpha"));
    app->bookmarkStore().openFolders();
    EXPECT_EQ(dialog().items("CMBBOOKMARKS").size(), 3);
    EXPECT_EQ(dialog().text("CMBBOOKMARKS"), "/Gamma");
    EXPECT_EQ(status(), "Add to BookMarks - /Gamma");

    dialog().press("RDBOOKMARK");
    clickOK();
    ASSERT_EQ(app->bookmarkStore().bookmarksTable().recordCount(), 1);
    app->bookmarkStore().bookmarksTable().first();
    EXPECT_EQ(app->bookmarkStore().bookmarksTable().field(favdetl::Folder).toString(), "Gamma");
}

// The lists are read only after the main window's first painting; a window that shows them
// before that still finds them, and the later painting does not read them a second time.
TEST_F(RefillTest, WindowsOpenedBeforeTheFirstPaintingStillFindTheLists) {
    writeLists({"A", "B"});
    app = std::make_unique<Application>();
    app->createOtherWindows();
    dialog().window().show();
    EXPECT_EQ(dialog().items("CMBLIST"), QStringList({"A", "B"}));
    app->listRunner().show();
    EXPECT_EQ(ListRunnerDriver(app->listRunner()).listChoices(), QStringList({"A", "B"}));
    dialog().choose("CMBLIST", "B");

    app->showMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow().window()));
    QCoreApplication::processEvents();
    EXPECT_EQ(mainWindow().find<QTreeView>("TreeView1")->model()->rowCount(), 2);
    EXPECT_EQ(dialog().text("CMBLIST"), "B");
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

}  // namespace
}  // namespace quillon::testing
