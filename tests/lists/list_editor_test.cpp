#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTreeView>

#include "collections/add_to_dialog.h"
#include "collections/list_store.h"
#include "tests/lists/lists_fixture.h"
#include "tests/support/add_to_dialog_driver.h"

using quillon::Table;
using quillon::testing::ListsFixture;
using quillon::testing::WindowDriver;
using Answer = quillon::DialogService::Answer;

namespace {

// Drives the list editor against the lists table of the ListStore and reads back the stored rows,
// the add-to dialog's combo and the tree. The tests cover the default row on first start, adding,
// moving, saving and deleting lists, when the file is written, and how the icon box follows the
// current row. Each test writes its lists file before startApp. Several tests check that a change
// in the editor shows at once in the other views, while the file may only be written later.
class ListEditorTest : public ListsFixture {
protected:
    Table& lists() { return app->listStore().definitionsTable(); }

    // The (name, description, icon) of every stored list in key order; settles a pending row.
    QStringList listRows() {
        QStringList rows;
        // Fields 1 to 3 hold name, description and icon; the key column 0 is left out.
        for (lists().first(); !lists().eof(); lists().next())
            rows << lists().field(1).toString() + "|" + lists().field(2).toString() + "|" +
                        lists().field(3).toString();
        return rows;
    }

    // Picks the list's row in the grid, as a click would.
    void goToList(const QString& name) {
        ASSERT_TRUE(editor().pickList(name)) << "no row " << name.toStdString();
        // The table's current row and the editor's name box both have to show the picked list.
        ASSERT_EQ(lists().field(1).toString(), name);
        ASSERT_EQ(editor().name(), name);
    }

    QStringList addToListChoices() const {
        QStringList items;
        auto* choice = WindowDriver(app->addToDialog()).find<QComboBox>("CMBLIST");
        // Gives an empty list if the combo is not found.
        for (int i = 0; choice && i < choice->count(); ++i) items << choice->itemText(i);
        return items;
    }
};

TEST_F(ListEditorTest, FirstStartStoresList1AndTheFileHoldsItAfterExit) {
    startApp();
    EXPECT_EQ(editor().window().windowTitle(), "Create and Maintain Lists");
    // The default row, List 1, is already posted by the time the app has started.
    EXPECT_EQ(lists().state(), Table::State::Browse) << "the add-to dialog's fill posted the row";
    EXPECT_EQ(listRows(), QStringList{"List 1|List 1 Description|"});
    EXPECT_EQ(addToListChoices(), QStringList{"List 1"});
    // Columns 0 and 3 are hidden in the grid.
    EXPECT_TRUE(editor().grid()->isColumnHidden(0));
    EXPECT_TRUE(editor().grid()->isColumnHidden(3));
    EXPECT_EQ(editor().grid()->columnWidth(2), 200);
    stopApp();
    // Stopping the app writes the default list to the file.
    EXPECT_EQ(storedListNames(), QStringList{"List 1"});
}

// "Lists" in the main window brings up the editor; "Run List" there keeps what was typed and
// brings up the run list.
TEST_F(ListEditorTest, ListsAndRunListBringUpTheirWindows) {
    startApp();
    ASSERT_FALSE(editor().window().isVisible());
    mainWindow().press("ListBtn");
    EXPECT_TRUE(editor().window().isVisible());
    EXPECT_FALSE(runner().window().isVisible());
    editor().typeDescription("Typed");
    editor().runList();
    EXPECT_TRUE(runner().window().isVisible());
    // The typed description is posted to the row when Run List is pressed.
    EXPECT_EQ(listRows(), QStringList{"List 1|Typed|"});
}

TEST_F(ListEditorTest, AnExistingFileOpensWithoutADefaultRow) {
    writeLists({{"Beta", "B", "/b.png"}, {"Alpha", "A", ""}});
    startApp();
    // The rows come back in key order, not in the order written, and no List 1 row is added.
    EXPECT_EQ(listRows(), (QStringList{"Alpha|A|", "Beta|B|/b.png"}));
}

TEST_F(ListEditorTest, AddThenMoveWithoutTypingDropsTheNewRow) {
    writeLists({{"Alpha", "A", ""}, {"Beta", "B", ""}});
    startApp();
    editor().show();
    editor().addList();
    EXPECT_EQ(lists().state(), Table::State::Insert);
    EXPECT_EQ(editor().name(), "New List");
    EXPECT_EQ(editor().description(), "New List Description");
    EXPECT_FALSE(editor().dateCreated().isEmpty());
    editor().prior();
    // Moving away from a new row that was never typed into drops it and leaves the table browsing.
    EXPECT_EQ(lists().state(), Table::State::Browse);
    EXPECT_EQ(listRows(), (QStringList{"Alpha|A|", "Beta|B|"}));
}

TEST_F(ListEditorTest, TypedTextReachesTheRowBeforeAToolbarCommand) {
    writeLists({{"Alpha", "A", ""}, {"Beta", "B", ""}});
    startApp();
    editor().show();
    goToList("Alpha");
    editor().editList();
    editor().typeDescription("Typed description");
    editor().next();  // the box still has the focus: the command commits it first
    EXPECT_EQ(editor().name(), "Beta");
    EXPECT_EQ(listRows(), (QStringList{"Alpha|Typed description|", "Beta|B|"}));
}

struct SaveCase {
    bool newRow;  // typed into a row started by Add List, else into the row of Alpha
    const char* typed;
    QStringList expected;
};

TEST_F(ListEditorTest, SaveListLooksTheNameUpTrimmedAndStoresItAsTyped) {
    const SaveCase cases[] = {
        {false, "  Alpha  ", {"  Alpha  |Saved|", "Beta|B|"}},     // updates Alpha
        {true, "alpha", {"Alpha|A|", "Beta|B|", "alpha|Saved|"}},  // case differs: a new list
        {false, "", {"|Saved|", "Beta|B|"}},                       // no check on an empty name
        {false, "Gamma", {"Beta|B|", "Gamma|Saved|"}},             // renames the row typed into
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.typed);
        writeLists({{"Alpha", "A", ""}, {"Beta", "B", ""}});
        startApp();
        editor().show();
        goToList("Alpha");
        if (c.newRow)
            editor().addList();
        else
            editor().editList();
        editor().typeName(c.typed);
        editor().typeDescription("Saved");
        editor().saveList();
        EXPECT_EQ(listRows(), c.expected);
        // The file holds as many lists as the table, so Save List has written it.
        EXPECT_EQ(storedListNames().size(), c.expected.size()) << "Save List writes the file";
        destroyApp();
    }
}

TEST_F(ListEditorTest, AddedListTypedWithBlanksIsSavedOnce) {
    startApp();
    editor().show();
    editor().addList();
    editor().typeName(" Trips ");
    editor().saveList();
    // " Trips " finds no list, so it is added once and stored with its blanks; the leading blank
    // sorts it before "List 1".
    EXPECT_EQ(listRows(),
              (QStringList{" Trips |New List Description|", "List 1|List 1 Description|"}));
    EXPECT_EQ(addToListChoices().size(), 2) << "the add-to dialog's list combo is refilled";
    EXPECT_EQ(treeModel()->rowCount(), 2) << "the lists tree is rebuilt";
}

TEST_F(ListEditorTest, SaveListFindsTheExactNameAndCutsNothing) {
    // A 65-character name and a 184-character icon path, both stored in full.
    const QString longName = "Long " + QString(60, 'x');
    const QString longIcon = "/pictures/" + QString(170, 'i') + ".png";
    writeLists({{" Tour ", "Old", ""}, {longName, "L", ""}});
    startApp();
    editor().show();
    // The first save adds "Tour". The second finds that exact name and updates it, without
    // matching " Tour ".
    for (int save = 0; save < 2; ++save) {
        editor().addList();
        editor().typeName("Tour");
        editor().typeDescription("New");
        editor().saveList();
    }
    EXPECT_EQ(listRows(), (QStringList{" Tour |Old|", longName + "|L|", "Tour|New|"}))
        << "\" Tour \" is another list, and \"Tour\" is stored once";

    goToList(longName);
    dialogs.fileChoices.enqueue(longIcon);
    editor().chooseIcon();
    editor().saveList();
    EXPECT_EQ(listRows(), (QStringList{" Tour |Old|", longName + "|L|" + longIcon, "Tour|New|"}));
}

TEST_F(ListEditorTest, DeleteListRefusesWhileAddressesRemainAndAsksOtherwise) {
    writeLists({{"Alpha", "A", ""}, {"Beta", "B", ""}});
    // The address belongs to " Alpha ", and it still blocks deleting Alpha.
    writeAddresses({{" Alpha ", "http://127.0.0.1/a"}});
    startApp();
    editor().show();

    goToList("Alpha");
    editor().deleteList();
    EXPECT_EQ(dialogs.warningNotes,
              QStringList{" URLs present for List - Alpha. Please Delete URLs from "
                          "Lists Tab on Left using Delete Key"});
    // A refused deletion asks no question.
    EXPECT_TRUE(dialogs.questions.isEmpty());

    goToList("Beta");
    dialogs.answers << Answer::No;
    editor().deleteList();
    EXPECT_EQ(dialogs.warnings, QStringList{"Do you want to Delete List - Beta ?"});
    // Answering No leaves both rows in place.
    EXPECT_EQ(listRows(), (QStringList{"Alpha|A|", "Beta|B|"}));

    goToList("Beta");
    dialogs.answers << Answer::Yes;
    editor().deleteList();
    EXPECT_EQ(listRows(), QStringList{"Alpha|A|"});
    EXPECT_EQ(treeOutline(), (QStringList{"Alpha", "  http://127.0.0.1/a"}))
        << "the lists tree follows at once";
    EXPECT_EQ(addToListChoices(), QStringList{"Alpha"});
    // The deletion reaches the file only when the app stops.
    EXPECT_EQ(storedListNames(), (QStringList{"Alpha", "Beta"})) << "not written at once";
    stopApp();
    EXPECT_EQ(storedListNames(), QStringList{"Alpha"});
}

TEST_F(ListEditorTest, DeleteDropsAPendingNewRowAndDoesNothingOnAnEmptyTable) {
    startApp();
    editor().show();
    editor().addList();
    dialogs.answers << Answer::Yes;
    // The pending new row is dropped instead of being stored, and the question names its default
    // name.
    editor().deleteList();
    EXPECT_EQ(dialogs.warnings, QStringList{"Do you want to Delete List - New List ?"});
    EXPECT_EQ(listRows(), QStringList{"List 1|List 1 Description|"});

    dialogs.answers << Answer::Yes;
    editor().deleteList();
    EXPECT_TRUE(lists().isEmpty());
    // The table is empty now, so this call asks nothing and changes nothing.
    editor().deleteList();
    EXPECT_EQ(dialogs.warnings.size(), 2) << "no question without a row";
    EXPECT_TRUE(editor().name().isEmpty());
}

TEST_F(ListEditorTest, IconBoxFollowsTheCurrentRowOnly) {
    // Beta's icon is null, not an empty string.
    writeLists({{"Alpha", "A", "/icons/a.png"}, {"Beta", "B", QVariant()}});
    startApp();
    editor().show();
    goToList("Alpha");
    editor().editList();
    EXPECT_EQ(editor().iconPath(), "/icons/a.png");

    editor().next();
    EXPECT_EQ(editor().iconPath(), "") << "a row without an icon empties the box";
    // Saving the unchanged Beta row keeps Alpha's icon and leaves Beta without one.
    editor().saveList();
    EXPECT_EQ(listRows(), (QStringList{"Alpha|A|/icons/a.png", "Beta|B|"}));

    // An icon chosen before the name is typed stays for the Save.
    editor().addList();
    dialogs.fileChoices << "/icons/new.png";
    editor().chooseIcon();
    editor().typeName("Gamma");
    // Ending the name edit must not clear the icon that was chosen before.
    editor().endNameEditing();  // editing the name ends
    EXPECT_EQ(editor().iconPath(), "/icons/new.png");
    editor().saveList();
    EXPECT_EQ(listRows(), (QStringList{"Alpha|A|/icons/a.png", "Beta|B|",
                                       "Gamma|New List Description|/icons/new.png"}));

    // A cancelled chooser leaves the box as it was.
    editor().chooseIcon();
    EXPECT_FALSE(editor().iconPath().isEmpty());
}

}  // namespace
