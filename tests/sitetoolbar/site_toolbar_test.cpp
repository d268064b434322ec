/*
 * Drives the running application through its fixture to check the site tool bar. It covers buttons
 * built from Toolbar.cds, the Delete key with its Yes or No question, buttons placed past the end,
 * opening a site by double-click or Return, and the five-to-a-row layout. The fixture's scripted
 * dialogs answer each question from a queue and record its text. The file is compared before and
 * after stopApp to show which changes wait for the closing.
 */
#include <QComboBox>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include "app/windows.h"
#include "collections/site_store.h"
#include "mainwindow/browser_tab.h"
#include "settings/settings_store.h"
#include "tables/schemas.h"
#include "tests/support/app_fixture.h"
#include "tests/support/qt_printers.h"
#include "tests/support/stored_rows.h"

namespace quillon::testing {
namespace {

class SiteToolbarTest : public AppFixture {
protected:
    // Writes name and address rows into the data folder's Toolbar.cds before startApp reads it.
    void writeSites(const QList<QStringList>& rows) {
        writeRows(schemas::toolbar(), dataPath("Toolbar.cds"), rows);
    }
    QList<QStringList> storedSites() const {
        return readRows(schemas::toolbar(), dataPath("Toolbar.cds"), 2);
    }
    // Each button as its text, its address and its name.
    static QList<QStringList> buttons() {
        QList<QStringList> shown;
        for (int i = 0; i < mainWindow().siteButtons()->count(); ++i) {
            const QListWidgetItem* item = mainWindow().siteButtons()->item(i);
            shown << QStringList{item->text(), item->data(MainWindow::SiteTagStringRole).toString(),
                                 item->data(MainWindow::SiteStyleNameRole).toString()};
        }
        return shown;
    }
    // Makes the row current first, since Delete acts on the selected button.
    void pressDeleteOn(int row) {
        mainWindow().siteButtons()->setCurrentRow(row);
        QTest::keyClick(mainWindow().siteButtons(), Qt::Key_Delete);
    }
    // Button text is the name after fourteen spaces, so text("Zeta") is 18 characters long.
    static QString text(const QString& name) { return QString(14, u' ') + name; }
};

TEST_F(SiteToolbarTest, ButtonsFollowTheFileOrderAndTheTableTakesTheKeyOrderAfterwards) {
    writeSites({{"Zeta", "http://127.0.0.1/z"},
                {"Alpha", "http://127.0.0.1/a"},
                {"Mid", "http://127.0.0.1/m"}});
    startApp();
    const QList<QStringList> expected = {{text("Zeta"), "http://127.0.0.1/z", "Zeta"},
                                         {text("Alpha"), "http://127.0.0.1/a", "Alpha"},
                                         {text("Mid"), "http://127.0.0.1/m", "Mid"}};
    // Buttons keep the file's row order: Zeta, Alpha, Mid.
    EXPECT_EQ(buttons(), expected);
    QStringList byAddress;
    for (const quillon::toolbar::Site& site : app->siteStore().sites()) byAddress << site.name;
    // The store's list is sorted by address instead: /a, /m, /z gives Alpha, Mid, Zeta.
    EXPECT_EQ(byAddress, QStringList({"Alpha", "Mid", "Zeta"}));
    EXPECT_FALSE(mainWindow().siteButtons()->item(0)->icon().isNull());
    EXPECT_TRUE(mainWindow().siteToolBar()->isHidden()) << "the option is off by default";
}

TEST_F(SiteToolbarTest, AMissingFileIsCreatedEmptyAndTheOptionDecidesVisibility) {
    startApp();
    EXPECT_EQ(mainWindow().siteButtons()->count(), 0);
    EXPECT_TRUE(mainWindow().siteToolBar()->isHidden());
    // The option set here survives the restart, which then shows the bar with still no buttons.
    app->settingsStore().showSiteToolbar();
    stopApp();
    EXPECT_TRUE(QFile::exists(dataPath("Toolbar.cds")));

    startApp();
    EXPECT_FALSE(mainWindow().siteToolBar()->isHidden());
    EXPECT_EQ(mainWindow().siteButtons()->count(), 0);
}

TEST_F(SiteToolbarTest, DeleteAsksAndRemovesOnlyWhenTheFileIsWrittenBackAtClose) {
    writeSites({{"One", "http://127.0.0.1/1"}, {"Two", "http://127.0.0.1/2"}});
    const QByteArray before = fileBytes("Toolbar.cds");
    startApp();

    // A No answer still asks the question with the button's address, but keeps both buttons.
    dialogs.answers.enqueue(DialogService::Answer::No);
    pressDeleteOn(1);
    EXPECT_EQ(dialogs.warnings,
              QStringList{"Do you want to Delete - http://127.0.0.1/2 from the ToolBar ?"});
    EXPECT_EQ(mainWindow().siteButtons()->count(), 2);

    dialogs.answers.enqueue(DialogService::Answer::Yes);
    pressDeleteOn(1);
    ASSERT_EQ(buttons().size(), 1);
    EXPECT_EQ(buttons().first().at(2), "One");
    // The button goes at once, but the file stays byte for byte as it was until stopApp writes the
    // table back.
    EXPECT_EQ(fileBytes("Toolbar.cds"), before) << "a deletion is only posted";

    stopApp();
    EXPECT_EQ(storedSites(), (QList<QStringList>{{"One", "http://127.0.0.1/1"}}));
}

TEST_F(SiteToolbarTest, OnDuplicatesDeleteRemovesTheFirstRecordByAddressAndTheChosenButton) {
    writeSites({{"First", "http://127.0.0.1/dup"},
                {"Other", "http://127.0.0.1/other"},
                {"Second", "http://127.0.0.1/dup"}});
    startApp();
    dialogs.answers.enqueue(DialogService::Answer::Yes);
    // Row 2 is the button named Second; it is the one taken off the bar.
    pressDeleteOn(2);
    QStringList names;
    for (const QStringList& button : buttons()) names << button.at(2);
    EXPECT_EQ(names, QStringList({"First", "Other"}));

    stopApp();
    QStringList stored;
    for (const QStringList& row : storedSites()) stored << row.at(0);
    // Sorted because only which rows remain is checked, not their order in the file.
    stored.sort();
    // The record removed is First's, the first with the shared address, so Second's record
    // survives though its button is gone.
    EXPECT_EQ(stored, QStringList({"Other", "Second"}))
        << "the record removed is the first by address, not the button's own";
}

TEST_F(SiteToolbarTest, DeleteWithoutARecordOrWithoutASelectionChangesNothing) {
    writeSites({{"Kept", "http://127.0.0.1/kept"}});
    startApp();
    // A button with no record behind it, added at the end of the bar.
    mainWindow().window().addSiteButton("Loose", "http://127.0.0.1/loose",
                                        mainWindow().siteButtons()->count());
    dialogs.answers.enqueue(DialogService::Answer::Yes);
    // The question is still asked and answered Yes, yet with no matching record neither the button
    // nor the store changes.
    pressDeleteOn(1);
    EXPECT_EQ(buttons().size(), 2) << "no record for the address: the button stays";
    EXPECT_EQ(app->siteStore().count(), 1);

    mainWindow().siteButtons()->clearSelection();
    QTest::keyClick(mainWindow().siteButtons(), Qt::Key_Delete);
    // Only the earlier question was recorded: with nothing selected, Delete asks nothing.
    EXPECT_EQ(dialogs.warnings.size(), 1) << "nothing selected: no question";
    EXPECT_EQ(buttons().size(), 2);
}

TEST_F(SiteToolbarTest, ButtonsBeyondTheEndGoToTheEnd) {
    startApp();
    mainWindow().window().addSiteButton("A", "http://127.0.0.1/a", 0);
    // With only A on the bar, position 7 lies past the end and B lands second; C then goes in at
    // 1, between A and B.
    mainWindow().window().addSiteButton("B", "http://127.0.0.1/b", 7);
    mainWindow().window().addSiteButton("C", "http://127.0.0.1/c", 1);
    QStringList names;
    for (const QStringList& button : buttons()) names << button.at(2);
    EXPECT_EQ(names, QStringList({"A", "C", "B"}));
}

TEST_F(SiteToolbarTest, DoubleClickOrReturnOpensTheSiteUnderItsStoredNameNotThePreviousPages) {
    // A local page, so opening it adds a tab each time and its title can be waited for.
    const QString address = "File:" + writeDataFile("site.html",
                                                    "<html><head><title>Site</title></head><body>"
                                                    "Site</body></html>");
    writeSites({{"Stored name", address}});
    startApp();
    app->settingsStore().showSiteToolbar();
    mainWindow().siteToolBar()->show();
    QListWidget* list = mainWindow().siteButtons();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));

    // Both ways are tried in turn; the second round starts with the first round's page, titled
    // Site, shown.
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Return" : "double-click");
        const int tabsBefore = mainWindow().browserTabs()->count();
        list->setCurrentRow(0);
        const QPoint centre = list->visualItemRect(list->item(0)).center();
        if (byKey) {
            QTest::keyClick(list, Qt::Key_Return);
        } else {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
        }
        ASSERT_EQ(mainWindow().browserTabs()->count(), tabsBefore + 1)
            << "a local file opens each time";
        const auto* tab = qobject_cast<BrowserTab*>(mainWindow().browserTabs()->currentWidget());
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->openedAddress, address);
        // The tab takes the stored name, not the title the page gives itself once loaded.
        EXPECT_EQ(tab->pageName(), "Stored name");
        EXPECT_EQ(mainWindow().window().shownPage().name, "Stored name");
        EXPECT_EQ(mainWindow().addressBox()->currentText(), address);
        // Once loaded the page goes by its own title; the next round opens from that page.
        ASSERT_TRUE(QTest::qWaitFor([] { return mainWindow().window().shownPage().name == "Site"; },
                                    20000));
    }
}

TEST_F(SiteToolbarTest, ButtonsLieFiveToARowFortyHighAndTheFirstRowShowsWhole) {
    QList<QStringList> sites;
    for (int i = 0; i < 12; ++i)
        sites << QStringList{"Site " + QString::number(i),
                             "http://127.0.0.1/" + QString::number(i)};
    writeSites(sites);
    startApp();
    mainWindow().siteToolBar()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow().window()));
    QListWidget* list = mainWindow().siteButtons();
    // Lets the list lay out its items before their rectangles are read.
    QCoreApplication::processEvents();
    const QRect shown = list->viewport()->rect();
    for (int i = 0; i < 12; ++i) {
        const QRect button = list->visualItemRect(list->item(i));
        SCOPED_TRACE(i);
        EXPECT_EQ(button.height(), 40);
        // Item i shares the top of the first item of its row: for i = 7 that is item 5.
        EXPECT_EQ(button.top(), list->visualItemRect(list->item(i - i % 5)).top());
        if (i % 5 > 0) {
            EXPECT_GT(button.left(), list->visualItemRect(list->item(i - 1)).left());
        }
        if (i < 5) {
            EXPECT_TRUE(shown.contains(button)) << "the first row shows whole";
        }
    }
    // Item 5 opens the second row, below the first.
    EXPECT_GT(list->visualItemRect(list->item(5)).top(), list->visualItemRect(list->item(4)).top());
}

}  // namespace
}  // namespace quillon::testing
