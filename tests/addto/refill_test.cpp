// After a refill each combo names again the item it showed, so OK never adds to a destination
// other than the one the status line names.
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>

#include "app/forms.h"
#include "collections/bookmark_levels.h"
#include "collections/bookmark_store.h"
#include "collections/list_store.h"
#include "tests/addto/add_to_fixture.h"

namespace quillon::testing {
namespace {

using RefillTest = AddToFixture;

TEST_F(RefillTest, TheListComboKeepsItsNameOrTakesTheNearestAndTheStatusFollows) {
    writeLists({"A", "B", "C"});
    startApp();
    setCurrentPage("http://127.0.0.1:9/page", "Page");
    showDialog();
    choose(AddFav1->CMBLIST, "B");
    QTest::mouseClick(AddFav1->RDLIST, Qt::LeftButton);
    EXPECT_EQ(status(), "Add to List - B");

    saveNewList("AA");
    EXPECT_EQ(AddFav1->CMBLIST->count(), 4);
    EXPECT_EQ(AddFav1->CMBLIST->currentText(), "B");
    EXPECT_EQ(status(), "Add to List - B");

    Table& lists = app->listStore().definitionsTable();
    ASSERT_TRUE(lists.locate("ListName", "B"));
    lists.remove();
    saveNewList("D");
    EXPECT_EQ(AddFav1->CMBLIST->currentText(), "C") << "B stood third: the third item now";
    EXPECT_EQ(status(), "Add to List - C");
    clickOK();
    EXPECT_EQ(addressRows(), (QList<QStringList>{{"C", "http://127.0.0.1:9/page"}}));

    // A status line naming another destination stays as it is.
    QTest::mouseClick(AddFav1->RDTOOLBAR, Qt::LeftButton);
    ASSERT_TRUE(lists.locate("ListName", "C"));
    lists.remove();
    saveNewList("E");
    EXPECT_EQ(AddFav1->CMBLIST->currentText(), "D");
    EXPECT_EQ(status(), "Add to ToolBar Page");
}

TEST_F(RefillTest, TheFolderComboKeepsItsFolderWhenTheFolderTableIsReopened) {
    writeFolders({{"", "Beta"}, {"", "Gamma"}});
    startApp();
    setCurrentPage("http://127.0.0.1:9/page", "Page");
    showDialog();
    choose(AddFav1->CMBBOOKMARKS, "/Gamma");
    EXPECT_EQ(status(), "Add to BookMarks - /Gamma");

    ASSERT_TRUE(addFolderRow(app->bookmarkStore().foldersTable(), "", "Alpha"));
    app->bookmarkStore().openFolders();
    EXPECT_EQ(AddFav1->CMBBOOKMARKS->count(), 3);
    EXPECT_EQ(AddFav1->CMBBOOKMARKS->currentText(), "/Gamma");
    EXPECT_EQ(status(), "Add to BookMarks - /Gamma");

    QTest::mouseClick(AddFav1->RDBOOKMARK, Qt::LeftButton);
    clickOK();
    ASSERT_EQ(app->bookmarkStore().bookmarksTable().recordCount(), 1);
    app->bookmarkStore().bookmarksTable().first();
    EXPECT_EQ(app->bookmarkStore().bookmarksTable().field(favdetl::Folder).toString(), "Gamma");
}

QStringList itemsOf(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
}

// The lists are read only after the main window's first painting; a window that shows them
// before that still finds them, and the later painting does not read them a second time.
TEST_F(RefillTest, WindowsOpenedBeforeTheFirstPaintingStillFindTheLists) {
    writeLists({"A", "B"});
    app = std::make_unique<Application>();
    app->createOtherWindows();
    AddFav1->show();
    EXPECT_EQ(itemsOf(AddFav1->CMBLIST), QStringList({"A", "B"}));
    RunList1->show();
    EXPECT_EQ(itemsOf(RunList1->CMBLIST), QStringList({"A", "B"}));
    AddFav1->CMBLIST->setCurrentIndex(1);

    app->showMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Quillon1));
    QCoreApplication::processEvents();
    EXPECT_EQ(mainWindow().listsTree()->model()->rowCount(), 2);
    EXPECT_EQ(AddFav1->CMBLIST->currentText(), "B");
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

}  // namespace
}  // namespace quillon::testing
