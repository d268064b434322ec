#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTreeView>

#include "app/forms.h"
#include "collections/list_store.h"
#include "tests/lists/lists_fixture.h"
#include "tests/support/add_to_dialog_driver.h"

using quillon::Table;
using quillon::testing::ListsFixture;
using Answer = quillon::DialogService::Answer;

namespace {

class ListEditorTest : public ListsFixture {
protected:
    Table& lists() { return app->listStore().definitionsTable(); }

    // The (name, description, icon) of every stored list in key order; settles a pending row.
    QStringList listRows() {
        QStringList rows;
        for (lists().first(); !lists().eof(); lists().next())
            rows << lists().field(1).toString() + "|" + lists().field(2).toString() + "|" +
                        lists().field(3).toString();
        return rows;
    }

    // Picks the list's row in the grid, as a click would.
    void goToList(const QString& name) {
        const QAbstractItemModel* grid = AddList1->Grid1->model();
        for (int row = 0; row < grid->rowCount(); ++row) {
            if (grid->index(row, 1).data().toString() != name) continue;
            AddList1->Grid1->setCurrentIndex(grid->index(row, 1));
            QCoreApplication::processEvents();
            ASSERT_EQ(lists().field(1).toString(), name);
            ASSERT_EQ(AddList1->Edit1->text(), name);
            return;
        }
        FAIL() << "no row " << name.toStdString();
    }
};

TEST_F(ListEditorTest, FirstStartStoresList1AndTheFileHoldsItAfterExit) {
    startApp();
    EXPECT_EQ(AddList1->windowTitle(), "Create and Maintain Lists");
    EXPECT_EQ(lists().state(), Table::State::Browse) << "the add-to dialog's fill posted the row";
    EXPECT_EQ(listRows(), QStringList{"List 1|List 1 Description|"});
    EXPECT_EQ(quillon::testing::AddToDialogDriver(*app).items("CMBLIST"), QStringList{"List 1"});
    EXPECT_TRUE(AddList1->Grid1->isColumnHidden(0));
    EXPECT_TRUE(AddList1->Grid1->isColumnHidden(3));
    EXPECT_EQ(AddList1->Grid1->columnWidth(2), 200);
    stopApp();
    EXPECT_EQ(storedListNames(), QStringList{"List 1"});
}

TEST_F(ListEditorTest, AnExistingFileOpensWithoutADefaultRow) {
    writeLists({{"Beta", "B", "/b.png"}, {"Alpha", "A", ""}});
    startApp();
    EXPECT_EQ(listRows(), (QStringList{"Alpha|A|", "Beta|B|/b.png"}));
}

TEST_F(ListEditorTest, AddThenMoveWithoutTypingDropsTheNewRow) {
    writeLists({{"Alpha", "A", ""}, {"Beta", "B", ""}});
    startApp();
    AddList1->show();
    AddList1->AddListBtnClick();
    EXPECT_EQ(lists().state(), Table::State::Insert);
    EXPECT_EQ(AddList1->Edit1->text(), "New List");
    EXPECT_EQ(AddList1->Edit2->text(), "New List Description");
    EXPECT_FALSE(AddList1->Label5->text().isEmpty());
    AddList1->PriorBtnClick();
    EXPECT_EQ(lists().state(), Table::State::Browse);
    EXPECT_EQ(listRows(), (QStringList{"Alpha|A|", "Beta|B|"}));
}

TEST_F(ListEditorTest, TypedTextReachesTheRowBeforeAToolbarCommand) {
    writeLists({{"Alpha", "A", ""}, {"Beta", "B", ""}});
    startApp();
    AddList1->show();
    goToList("Alpha");
    AddList1->EditListBtnClick();
    type(AddList1->Edit2, "Typed description");
    AddList1->NextBtnClick();  // the box still has the focus: the command commits it first
    EXPECT_EQ(AddList1->Edit1->text(), "Beta");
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
        AddList1->show();
        goToList("Alpha");
        if (c.newRow)
            AddList1->AddListBtnClick();
        else
            AddList1->EditListBtnClick();
        type(AddList1->Edit1, c.typed);
        type(AddList1->Edit2, "Saved");
        AddList1->SaveListBtnClick();
        EXPECT_EQ(listRows(), c.expected);
        EXPECT_EQ(storedListNames().size(), c.expected.size()) << "Save List writes the file";
        destroyApp();
    }
}

TEST_F(ListEditorTest, AddedListTypedWithBlanksIsSavedOnce) {
    startApp();
    AddList1->show();
    AddList1->AddListBtnClick();
    type(AddList1->Edit1, " Trips ");
    AddList1->SaveListBtnClick();
    EXPECT_EQ(listRows(),
              (QStringList{" Trips |New List Description|", "List 1|List 1 Description|"}));
    EXPECT_EQ(quillon::testing::AddToDialogDriver(*app).items("CMBLIST").size(), 2)
        << "the add-to dialog's list combo is refilled";
    EXPECT_EQ(treeModel()->rowCount(), 2) << "the lists tree is rebuilt";
}

TEST_F(ListEditorTest, SaveListFindsTheExactNameAndCutsNothing) {
    const QString longName = "Long " + QString(60, 'x');
    const QString longIcon = "/pictures/" + QString(170, 'i') + ".png";
    writeLists({{" Tour ", "Old", ""}, {longName, "L", ""}});
    startApp();
    AddList1->show();
    for (int save = 0; save < 2; ++save) {
        AddList1->AddListBtnClick();
        type(AddList1->Edit1, "Tour");
        type(AddList1->Edit2, "New");
        AddList1->SaveListBtnClick();
    }
    EXPECT_EQ(listRows(), (QStringList{" Tour |Old|", longName + "|L|", "Tour|New|"}))
        << "\" Tour \" is another list, and \"Tour\" is stored once";

    goToList(longName);
    dialogs.fileChoices.enqueue(longIcon);
    AddList1->Edit3DblClick();
    AddList1->SaveListBtnClick();
    EXPECT_EQ(listRows(), (QStringList{" Tour |Old|", longName + "|L|" + longIcon, "Tour|New|"}));
}

TEST_F(ListEditorTest, DeleteListRefusesWhileAddressesRemainAndAsksOtherwise) {
    writeLists({{"Alpha", "A", ""}, {"Beta", "B", ""}});
    writeAddresses({{" Alpha ", "http://127.0.0.1/a"}});
    startApp();
    AddList1->show();

    goToList("Alpha");
    AddList1->DeleteBtnClick();
    EXPECT_EQ(dialogs.warningNotes,
              QStringList{" URLs present for List - Alpha. Please Delete URLs from "
                          "Lists Tab on Left using Delete Key"});
    EXPECT_TRUE(dialogs.questions.isEmpty());

    goToList("Beta");
    dialogs.answers << Answer::No;
    AddList1->DeleteBtnClick();
    EXPECT_EQ(dialogs.warnings, QStringList{"Do you want to Delete List - Beta ?"});
    EXPECT_EQ(listRows(), (QStringList{"Alpha|A|", "Beta|B|"}));

    goToList("Beta");
    dialogs.answers << Answer::Yes;
    AddList1->DeleteBtnClick();
    EXPECT_EQ(listRows(), QStringList{"Alpha|A|"});
    EXPECT_EQ(treeModel()->rowCount(), 2) << "the tree waits for a rebuild";
    EXPECT_EQ(storedListNames(), (QStringList{"Alpha", "Beta"})) << "not written at once";
    stopApp();
    EXPECT_EQ(storedListNames(), QStringList{"Alpha"});
}

TEST_F(ListEditorTest, DeleteDropsAPendingNewRowAndDoesNothingOnAnEmptyTable) {
    startApp();
    AddList1->show();
    AddList1->AddListBtnClick();
    dialogs.answers << Answer::Yes;
    AddList1->DeleteBtnClick();
    EXPECT_EQ(dialogs.warnings, QStringList{"Do you want to Delete List - New List ?"});
    EXPECT_EQ(listRows(), QStringList{"List 1|List 1 Description|"});

    dialogs.answers << Answer::Yes;
    AddList1->DeleteBtnClick();
    EXPECT_TRUE(lists().isEmpty());
    AddList1->DeleteBtnClick();
    EXPECT_EQ(dialogs.warnings.size(), 2) << "no question without a row";
    EXPECT_TRUE(AddList1->Edit1->text().isEmpty());
}

TEST_F(ListEditorTest, IconBoxFollowsTheCurrentRowOnly) {
    writeLists({{"Alpha", "A", "/icons/a.png"}, {"Beta", "B", QVariant()}});
    startApp();
    AddList1->show();
    goToList("Alpha");
    AddList1->EditListBtnClick();
    EXPECT_EQ(AddList1->Edit3->text(), "/icons/a.png");

    AddList1->NextBtnClick();
    EXPECT_EQ(AddList1->Edit3->text(), "") << "a row without an icon empties the box";
    AddList1->SaveListBtnClick();
    EXPECT_EQ(listRows(), (QStringList{"Alpha|A|/icons/a.png", "Beta|B|"}));

    // An icon chosen before the name is typed stays for the Save.
    AddList1->AddListBtnClick();
    dialogs.fileChoices << "/icons/new.png";
    AddList1->Edit3DblClick();
    type(AddList1->Edit1, "Gamma");
    QTest::keyClick(AddList1->Edit1, Qt::Key_Return);  // editing the name ends
    EXPECT_EQ(AddList1->Edit3->text(), "/icons/new.png");
    AddList1->SaveListBtnClick();
    EXPECT_EQ(listRows(), (QStringList{"Alpha|A|/icons/a.png", "Beta|B|",
                                       "Gamma|New List Description|/icons/new.png"}));

    // A cancelled chooser leaves the box as it was.
    AddList1->Edit3DblClick();
    EXPECT_FALSE(AddList1->Edit3->text().isEmpty());
}

}  // namespace
