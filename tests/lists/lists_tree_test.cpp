/*
 * Drives the main window's lists tree through the app fixture. Lists and addresses are written to
 * files before startApp. The tests then read the tree model's rows, roles and icons, press Delete
 * or Return or double-click on nodes, and check what the store, the dialogs and the browser tabs
 * show afterwards. Answers to question dialogs are queued in dialogs.answers before the key press
 * that asks them.
 */
#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <functional>

#include "collections/list_store.h"
#include "mainwindow/lists_tree_model.h"
#include "mainwindow/main_window.h"
#include "tests/lists/lists_fixture.h"

using quillon::testing::ListsFixture;
using Answer = quillon::DialogService::Answer;
namespace roles = quillon::liststree;

namespace {

class ListsTreeTest : public ListsFixture {
protected:
    // Icons are rendered to 16 by 16 images so two nodes' pictures can be compared pixel by pixel.
    static QImage pictureOf(const QModelIndex& node) {
        return node.data(Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage();
    }
    static QImage ballPicture() {
        return QIcon(MainWindow::ballPicture()).pixmap(16, 16).toImage();
    }

    // The node is made current first, since the Delete key acts on the tree's current index.
    void pressDelete(const QModelIndex& node) const {
        listsTree()->setCurrentIndex(node);
        QTest::keyClick(listsTree(), Qt::Key_Delete);
    }
};

TEST_F(ListsTreeTest, ShowsEveryListWithItsAddressesAndIcons) {
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(dataPath("red.png")));
    // Beta has no icon, Gamma's file is missing and Spaced's path is empty. All three are expected
    // to show the ball picture.
    writeLists({{"Beta", "Second", QVariant()},
                {"Alpha", "First", dataPath("red.png")},
                {"Gamma", "Third", dataPath("missing.png")},
                {" Spaced ", "Blanks", ""}});
    // Addresses name their list by text. "Spaced" still lands under " Spaced ", the duplicate a1
    // stays as its own row, and Gone's row has no list, so it is not shown.
    writeAddresses({{"Alpha", "http://127.0.0.1/a1"},
                    {"Spaced", "http://127.0.0.1/s1"},
                    {"Alpha", "http://127.0.0.1/a2"},
                    {"Alpha", "http://127.0.0.1/a1"},
                    {"Gone", "http://127.0.0.1/g1"}});
    startApp();

    // " Spaced " sorts first because a blank comes before letters. Children keep the order they
    // were written in.
    EXPECT_EQ(treeOutline(),
              (QStringList{" Spaced ", "  http://127.0.0.1/s1", "Alpha", "  http://127.0.0.1/a1",
                           "  http://127.0.0.1/a2", "  http://127.0.0.1/a1", "Beta", "Gamma"}));
    const QModelIndex alpha = listNode(1);
    // A node's text starts with seven blanks, then name and description joined by " - ", followed
    // by more that the test leaves unchecked.
    EXPECT_TRUE(alpha.data().toString().startsWith("       Alpha - First - "))
        << alpha.data().toString().toStdString();
    for (int list = 0; list < treeModel()->rowCount(); ++list)
        EXPECT_TRUE(listsTree()->isExpanded(listNode(list))) << list;
    const QModelIndex address = urlNode(1, 1);
    EXPECT_TRUE(address.data().toString().startsWith("       http://127.0.0.1/a2 - "));
    EXPECT_EQ(address.parent(), alpha);
    // Address nodes carry their list's name in StyleNameRole and their own row id in TagRole, so
    // sibling rows have different tags.
    EXPECT_EQ(address.data(roles::StyleNameRole).toString(), "Alpha");
    EXPECT_NE(address.data(roles::TagRole), urlNode(1, 0).data(roles::TagRole));

    // Alpha's icon is read from red.png and converted to the rendered format before comparing.
    // Address nodes show their list's icon.
    EXPECT_EQ(pictureOf(alpha), red.convertToFormat(pictureOf(alpha).format()));
    EXPECT_EQ(pictureOf(urlNode(1, 0)), pictureOf(alpha));
    for (int list : {0, 2, 3}) EXPECT_EQ(pictureOf(listNode(list)), ballPicture()) << list;
    // Building the tree leaves no filter on the entries table.
    EXPECT_TRUE(app->listStore().entriesTable().filter().isEmpty());
}

TEST_F(ListsTreeTest, FollowsASavedListAndAnAddedAddressAtOnceOnWhateverTab) {
    writeLists({{"Alpha", "A", ""}});
    startApp();
    EXPECT_EQ(treeOutline(), QStringList{"Alpha"});

    editor().show();
    editor().addList();
    editor().typeName("Beta");
    editor().saveList();
    EXPECT_EQ(treeOutline(), (QStringList{"Alpha", "Beta"}));

    showLeftPage("TabItem3");
    // The tree follows an addition made while the left panel shows another page.
    app->listStore().addEntry("Beta", "http://127.0.0.1/b");
    EXPECT_EQ(treeOutline(), (QStringList{"Alpha", "Beta", "  http://127.0.0.1/b"}));
}

TEST_F(ListsTreeTest, DeleteKeyAsksAndRemovesOnlyItsOwnRow) {
    writeLists({{"Alpha", "A", ""}});
    writeAddresses({{"Alpha", "http://127.0.0.1/a1"}, {"Alpha", "http://127.0.0.1/a1"}});
    startApp();

    // Stops the test at once when the model breaks a rule of item models, now or on a removal.
    QAbstractItemModelTester modelRules(treeModel(),
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Delete on a list node asks nothing.
    pressDelete(listNode(0));
    EXPECT_TRUE(dialogs.questions.isEmpty()) << "a list node is not deleted here";

    dialogs.answers << Answer::No;
    // Answering No shows the question naming the address and leaves both rows.
    pressDelete(urlNode(0, 1));
    EXPECT_EQ(dialogs.warnings,
              QStringList{"Do you want to Delete - http://127.0.0.1/a1 from the List ?"});
    EXPECT_EQ(app->listStore().entriesTable().recordCount(), 2);

    // The second a1 row is identified by its tag, so the test can check that this row, not its
    // twin, is the one removed.
    const QVariant secondId = urlNode(0, 1).data(roles::TagRole);
    dialogs.answers << Answer::Yes;
    pressDelete(urlNode(0, 1));
    EXPECT_EQ(treeOutline(), (QStringList{"Alpha", "  http://127.0.0.1/a1"}));
    EXPECT_EQ(app->listStore().entriesTable().recordCount(), 1);
    EXPECT_FALSE(app->listStore().entriesTable().locate("ID", secondId));
    // Stopping and starting the program reads the files again.
    stopApp();

    startApp();
    EXPECT_EQ(treeOutline(), (QStringList{"Alpha", "  http://127.0.0.1/a1"}))
        << "the deletion reached the file at exit";
}

TEST_F(ListsTreeTest, StaleNodeDeletesNothing) {
    writeLists({{"Alpha", "A", ""}});
    writeAddresses({{"Alpha", "http://127.0.0.1/a1"}});
    startApp();
    // The address is changed behind the tree, so the node still shows a1 while its row holds
    // another address. With Yes queued, Delete still removes nothing and the tree stays as it was.
    quillon::Table& addresses = app->listStore().entriesTable();
    ASSERT_TRUE(addresses.locate("URL", "http://127.0.0.1/a1"));
    addresses.edit();
    addresses.setField(2, "http://127.0.0.1/changed");
    addresses.post();

    dialogs.answers << Answer::Yes;
    pressDelete(urlNode(0, 0));
    EXPECT_EQ(addresses.recordCount(), 1);
    EXPECT_EQ(treeOutline(), (QStringList{"Alpha", "  http://127.0.0.1/a1"}));
}

TEST_F(ListsTreeTest, DoubleClickOrReturnOpensTheAddressUnderTheListName) {
    writeLists({{"Alpha", "A", ""}});
    const QString page = writePage("one.html");
    writeAddresses({{"Alpha", page}});
    startApp();
    QTreeView* tree = listsTree();
    MainWindow& main = app->mainWindow();
    const int tabs = browserTabs()->count();
    // A single click first settles the current index under the mouse, then the double click acts
    // on it.
    const auto doubleClick = [tree] {
        const QPoint centre = tree->visualRect(tree->currentIndex()).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, centre);
    };
    const auto pressReturn = [tree] { QTest::keyClick(tree, Qt::Key_Return); };
    showLeftPage("TabItem2");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tree));
    // Both ways of opening are tried on a list node, and neither may add a tab.
    for (const auto& open :
         {std::function<void()>(doubleClick), std::function<void()>(pressReturn)}) {
        tree->setCurrentIndex(listNode(0));
        open();
        EXPECT_EQ(browserTabs()->count(), tabs) << "a list node opens nothing";
    }

    // Before each try, a page of another name is opened, so every try is expected to add a tab.
    // opened tracks the expected count.
    int opened = tabs;
    for (const auto& open :
         {std::function<void()>(doubleClick), std::function<void()>(pressReturn)}) {
        // A page of another name is shown first.
        main.openStoredAddress("http://127.0.0.1:9/before" + QString::number(opened),
                               QString("Before"));
        ++opened;
        tree->setCurrentIndex(urlNode(0, 0));
        open();
        EXPECT_EQ(browserTabs()->count(), ++opened) << "a local file opens every time";
        EXPECT_EQ(main.shownPage().address, page);
        // The shown page's name is the list's name, not the page title.
        EXPECT_EQ(main.shownPage().name, "Alpha");
    }
}

TEST_F(ListsTreeTest, StoredScriptAddressesOpenNothingAndTheStatusSaysSo) {
    writeLists({{"Alpha", "A", ""}});
    // The second address has a leading blank and upper case, and it is still expected to be
    // refused as a data: address.
    writeAddresses({{"Alpha", "javascript:alert(1)"}, {"Alpha", " DATA:text/html,<b>x</b>"}});
    startApp();
    QTreeView* tree = listsTree();
    MainWindow& main = app->mainWindow();
    showLeftPage("TabItem2");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tree));
    main.openStoredAddress("http://127.0.0.1:9/before", QString("Before"));
    const int tabs = browserTabs()->count();
    // The address box text is captured so the refusals can be shown to leave it unchanged.
    const QString typed = mainWindow().text("Edit1");
    const struct {
        int address;
        QString status;
    } cases[] = {{0, "Refused to open a javascript: address"},
                 {1, "Refused to open a data: address"}};
    for (const auto& c : cases) {
        tree->setCurrentIndex(urlNode(0, c.address));
        QTest::keyClick(tree, Qt::Key_Return);
        EXPECT_EQ(mainWindow().text("Label2"), c.status);
    }
    // Neither refusal opens a tab or replaces the page that was shown.
    EXPECT_EQ(browserTabs()->count(), tabs);
    EXPECT_EQ(mainWindow().text("Edit1"), typed) << "the address box keeps what it held";
    EXPECT_EQ(main.shownPage().name, "Before");
}

}  // namespace
