#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <functional>

#include "app/forms.h"
#include "collections/list_store.h"
#include "collections/transfer_files.h"
#include "tests/lists/lists_fixture.h"

namespace quillon::testing {
namespace {

using FollowingViewsTest = ListsFixture;

QStringList comboItems(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
}

QStringList checkItems(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text() + (list->item(i)->checkState() == Qt::Checked ? " +" : "");
    return items;
}

// Every window that shows the lists is open before a change: each one shows the change at once,
// keeping what the user had chosen or ticked in it.
TEST_F(FollowingViewsTest, EveryViewOfTheListsFollowsASaveAnAddAndAMergeAtOnce) {
    struct Case {
        const char* change;
        std::function<void()> make;
        QStringList names;
        QStringList tree;
    };
    const QString page = "http://127.0.0.1:9/page";
    const Case cases[] = {
        {"Save List in the list editor",
         [] {
             AddList1->show();
             AddList1->AddListBtnClick();
             type(AddList1->Edit1, "Beta");
             AddList1->SaveListBtnClick();
         },
         {"Alpha", "Beta"},
         {"Alpha", "Beta"}},
        {"OK in the add-to dialog",
         [&page] {
             mainWindow().window().openAddress(page);
             AddFav1->RDLIST->setChecked(true);
             AddFav1->OKBtnClick();
         },
         {"Alpha"},
         {"Alpha", "  " + page}},
        {"a merge of received lists",
         [this] {
             transfer::writeLists(dataPath(transfer::kListsFile),
                                  {{"Gamma", "Received", "http://127.0.0.1/g"}});
             app->listStore().mergeReceived(transfer::readLists(dataPath(transfer::kListsFile)),
                                            QDateTime::currentDateTime());
         },
         {"Alpha", "Gamma"},
         {"Alpha", "Gamma", "  http://127.0.0.1/g"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        writeLists({{"Alpha", "A", ""}});
        QFile::remove(dataPath("ListDtl.cds"));
        startApp();
        AddFav1->show();
        RunList1->show();
        mainWindow().button("OptnBtn")->click();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(SetOptn1));
        ASSERT_EQ(SetOptn1->ListBox3->count(), 1);
        SetOptn1->ListBox3->item(0)->setCheckState(Qt::Checked);

        c.make();
        EXPECT_EQ(treeOutline(), c.tree);
        EXPECT_EQ(comboItems(AddFav1->CMBLIST), c.names);
        EXPECT_EQ(comboItems(RunList1->CMBLIST), c.names);
        EXPECT_EQ(RunList1->CMBLIST->currentText(), "Alpha");
        QStringList checks = c.names;
        checks.replaceInStrings(QRegularExpression("^Alpha$"), "Alpha +");
        EXPECT_EQ(checkItems(SetOptn1->ListBox3), checks);
        destroyApp();
    }
}

}  // namespace
}  // namespace quillon::testing
