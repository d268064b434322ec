/*
 * Keeps several views of the lists open at once: the tree outline, the add-to dialog's list combo,
 * the run list's choices and the options dialog's ticked list. It then checks that each view shows
 * a change made elsewhere straight away. Every case restarts the app from a single list, Alpha,
 * ticks Alpha in the options dialog and makes one change. Every view has to show the new names
 * while Alpha stays chosen and ticked.
 */
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <functional>

#include "collections/add_to_dialog.h"
#include "collections/list_store.h"
#include "collections/transfer_files.h"
#include "mainwindow/main_window.h"
#include "options/options_dialog.h"
#include "tests/lists/lists_fixture.h"
#include "tests/support/add_to_dialog_driver.h"
#include "tests/support/options_dialog_driver.h"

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
TEST_F(FollowingViewsTest, EveryViewOfTheListsFollowsASaveADeleteAnAddAndAMergeAtOnce) {
    struct Case {
        const char* change;
        std::function<void()> make;
        QStringList names;
        QStringList tree;
    };
    const QString page = "http://127.0.0.1:9/page";
    const Case cases[] = {
        {"Save List in the list editor",
         [this] {
             editor().show();
             editor().addList();
             editor().typeName("Beta");
             editor().saveList();
         },
         {"Alpha", "Beta"},
         {"Alpha", "Beta"}},
        {"Save List, then Delete List in the list editor",
         [this] {
             editor().show();
             editor().addList();
             editor().typeName("Beta");
             editor().saveList();
             // An ASSERT inside the lambda only returns from the lambda, so the case still goes on
             // to its checks.
             ASSERT_EQ(treeOutline(), (QStringList{"Alpha", "Beta"}));
             dialogs.answers << DialogService::Answer::Yes;
             editor().deleteList();
         },
         {"Alpha"},
         {"Alpha"}},
        {"OK in the add-to dialog",
         [this, &page] {
             openPage(page);
             const WindowDriver addTo(app->addToDialog());
             // The RDLIST radio button is chosen before OK, and the open page is added to Alpha,
             // the only list.
             addTo.find<QRadioButton>("RDLIST")->setChecked(true);
             addTo.press("OKBtn");
         },
         {"Alpha"},
         {"Alpha", "  " + page}},
        {"a merge of received lists",
         [this] {
             // Writes a received lists file and merges it as if it came from another device,
             // adding Gamma with one address.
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
        // Each case starts without this data file, so the tree shows only what the case adds.
        QFile::remove(dataPath("ListDtl.cds"));
        startApp();
        app->addToDialog().show();
        runner().show();
        const quillon::testing::OptionsDialogDriver options(*app);
        options.open();
        ASSERT_EQ(options.items("ListBox3").size(), 1);
        // Ticks Alpha in the options dialog, so its tick can be checked after the change.
        options.tick("ListBox3", 0);

        c.make();
        EXPECT_EQ(treeOutline(), c.tree);
        EXPECT_EQ(comboItems(WindowDriver(app->addToDialog()).find<QComboBox>("CMBLIST")), c.names);
        EXPECT_EQ(runner().listChoices(), c.names);
        EXPECT_EQ(runner().chosenList(), "Alpha");
        QStringList checks = c.names;
        // Only Alpha keeps its tick; lists added by the change show up unticked.
        checks.replaceInStrings(QRegularExpression("^Alpha$"), "Alpha +");
        EXPECT_EQ(checkItems(options.find<QListWidget>("ListBox3")), checks);
        destroyApp();
    }
}

}  // namespace
}  // namespace quillon::testing
