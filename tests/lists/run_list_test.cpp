/*
 * Drives the run list window, RunList1, which shows the addresses of a stored list one after
 * another in a single new browser tab. Most tests stop its timer and call Timer1Timer by hand to
 * step through pages, waiting on the view's URL with comesTo because pages load asynchronously.
 * Only the last test lets the timer tick on its own. The checks cover the Run/Stop button text,
 * the position INDX_POS, the interval taken from CMBTIME, Repeat through CHKLOOP, and the status
 * messages for lists that cannot run and entries that are skipped.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "app/forms.h"
#include "collections/run_times.h"
#include "platform/web/engine_web_view.h"
#include "platform/web/web_view.h"
#include "tests/lists/lists_fixture.h"
#include "tests/support/wait_until.h"

using quillon::testing::ListsFixture;

namespace {

// Milliseconds allowed for one local page to load. The live-timer test adds its 15 second interval
// on top.
constexpr int kLoadTimeout = 20000;

class RunListTest : public ListsFixture {
protected:
    // A list "Tour" of three local pages, the program started and the run list shown, its
    // timer ticked by the test alone.
    void startWithTour() {
        pages = {writePage("p0.html"), writePage("p1.html"), writePage("p2.html")};
        writeLists({{"Tour", "Three pages", ""}, {"Empty", "No pages", ""}});
        writeAddresses({{"Tour", pages[0]}, {"Tour", pages[1]}, {"Tour", pages[2]}});
        startApp();
        // With the timer stopped, every page turn comes from an explicit Timer1Timer call.
        RunList1->Timer1->stop();
        RunList1->show();
    }

    void run(const QString& list) {
        // The name is typed into the combo's edit text, so names not listed in the box can be
        // tried too.
        RunList1->CMBLIST->setEditText(list);
        RunList1->OKBtnClick();
    }

    static quillon::WebView* newestView() { return mainWindow().newestView(); }
    // Only the file name is compared, so the check does not depend on the data folder's location.
    static QString shownPage(const quillon::WebView* view) { return view->url().fileName(); }
    // Waits for the view to show the page: a page that does not come in time fails the test.
    static ::testing::AssertionResult comesTo(const quillon::WebView* view, const QString& page,
                                              int timeoutMs = kLoadTimeout) {
        // Returned as an AssertionResult so that a failing ASSERT_TRUE prints what the view showed
        // instead.
        if (quillon::testing::waitUntil([&] { return shownPage(view) == page; }, timeoutMs))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "shows \"" << shownPage(view).toStdString()
                                             << "\", not \"" << page.toStdString() << '"';
    }
    static bool running() { return mainWindow().window().listRunning(); }

    QStringList pages;
};

TEST_F(RunListTest, TimeBoxListsTheThirteenTimes) {
    startWithTour();
    // Each label pairs with the seconds at the same index in runTimes and in RUNTIME_ARR. For
    // example, index 6, "2 Minutes", is 120.
    const QStringList texts = {"15 Seconds", "20 Seconds", "30 Seconds", "45 Seconds", "60 Seconds",
                               "90 Seconds", "2 Minutes",  "4 Minutes",  "6 Minutes",  "8 Minutes",
                               "10 Minutes", "15 Minutes", "20 Minutes"};
    const int seconds[] = {15, 20, 30, 45, 60, 90, 120, 240, 360, 480, 600, 900, 1200};
    ASSERT_EQ(RunList1->CMBTIME->count(), texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(RunList1->CMBTIME->itemText(i), texts[i]);
        EXPECT_EQ(quillon::runTimes()[i].seconds, seconds[i]) << texts[i].toStdString();
        EXPECT_EQ(RunList1->RUNTIME_ARR[i], seconds[i]);
    }
    EXPECT_EQ(RunList1->CMBTIME->currentIndex(), 0);
    EXPECT_FALSE(RunList1->CHKLOOP->isChecked());
    EXPECT_EQ(RunList1->CMBLIST->currentText(), "Empty") << "the first list in key order";
}

TEST_F(RunListTest, RunsEveryPageInOneTabAndEndsWithoutRepeat) {
    startWithTour();
    const int tabs = mainWindow().browserTabs()->count();
    run("Tour");
    EXPECT_EQ(RunList1->OKBtn->text(), "Stop");
    EXPECT_TRUE(running());
    ASSERT_EQ(mainWindow().browserTabs()->count(), tabs + 1);
    // A QPointer becomes null if the tab's view is destroyed, which ASSERT_TRUE(view) checks.
    QPointer<quillon::WebView> view = newestView();
    ASSERT_TRUE(view);
    ASSERT_TRUE(comesTo(view, "p0.html"));
    // 15000 ms matches the first entry, 15 Seconds.
    EXPECT_EQ(RunList1->Timer1->interval(), 15000);

    RunList1->CMBTIME->setCurrentIndex(2);  // chosen during the run: not used without Repeat
    for (const QString page : {"p1.html", "p2.html"}) {
        RunList1->Timer1Timer();
        ASSERT_TRUE(comesTo(view, page));
    }
    EXPECT_EQ(mainWindow().browserTabs()->count(), tabs + 1) << "later pages open no tab";

    // The tick after the last page ends the run and resets the button and the position, but not
    // the time box.
    RunList1->Timer1Timer();
    EXPECT_FALSE(running());
    EXPECT_EQ(RunList1->OKBtn->text(), "Run");
    EXPECT_EQ(RunList1->CMBTIME->currentIndex(), 2) << "a natural end keeps the chosen time";
    EXPECT_EQ(RunList1->Timer1->interval(), 15000);
    EXPECT_EQ(RunList1->INDX_POS, 0);
}

TEST_F(RunListTest, RepeatStartsOverWithTheTimeChosenDuringTheRunUntilStop) {
    startWithTour();
    RunList1->CHKLOOP->setChecked(true);
    run("Tour");
    QPointer<quillon::WebView> view = newestView();
    ASSERT_TRUE(view);
    // Index 6 is 2 Minutes. It is taken when the run wraps from p2 back to p0, so the interval
    // then reads 120000.
    RunList1->CMBTIME->setCurrentIndex(6);
    for (const QString page : {"p1.html", "p2.html", "p0.html", "p1.html"}) {
        RunList1->Timer1Timer();
        EXPECT_TRUE(running());
        ASSERT_TRUE(comesTo(view, page));
    }
    EXPECT_EQ(RunList1->Timer1->interval(), 120000) << "taken when the list started over";

    // Stop, unlike a natural end, sets the time box back to its first entry.
    RunList1->OKBtnClick();
    EXPECT_FALSE(running());
    EXPECT_EQ(RunList1->OKBtn->text(), "Run");
    EXPECT_EQ(RunList1->CMBTIME->currentIndex(), 0) << "Stop resets the time box";
    EXPECT_EQ(RunList1->Timer1->interval(), 15000);
    RunList1->Timer1Timer();
    EXPECT_EQ(RunList1->INDX_POS, 0) << "an idle tick does nothing";
}

// An address added through the add-to dialog runs at once, whichever tab the left panel shows.
TEST_F(RunListTest, AnAddressAddedThroughTheAddToDialogRunsAtOnce) {
    startWithTour();
    // openAddress makes p1 the page the add-to dialog adds, and RDLIST chooses adding to a list.
    mainWindow().window().openAddress(pages[1]);
    AddFav1->show();
    AddFav1->CMBLIST->setCurrentIndex(AddFav1->CMBLIST->findText("Empty"));
    AddFav1->RDLIST->setChecked(true);
    AddFav1->OKBtnClick();
    ASSERT_EQ(AddFav1->Label1->text(), "Added to List - Empty");

    // Empty had no address before, so the one just added must run without restarting the program.
    run("Empty");
    ASSERT_TRUE(running()) << RunList1->statusLabel->text().toStdString();
    EXPECT_TRUE(comesTo(newestView(), "p1.html"));
    RunList1->OKBtnClick();
}

TEST_F(RunListTest, UnknownOrEmptyListEndsAtOnceAndSaysWhy) {
    startWithTour();
    // The live timer runs here, so the 1.2 second wait below lets real ticks arrive.
    RunList1->Timer1->start();
    RunList1->CHKLOOP->setChecked(true);
    const int tabs = mainWindow().browserTabs()->count();
    const struct {
        QString list;
        QString status;
    } cases[] = {
        {"Nowhere", "There is no list named \"Nowhere\"."},
        {"Empty", "The list \"Empty\" has no addresses."},
        {" tour ", "There is no list named \"tour\"."},
    };
    // " tour " is trimmed to "tour", which is not found because names differ in case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list.toStdString());
        RunList1->CMBLIST->setEditText(c.list);
        QTest::mouseClick(RunList1->OKBtn, Qt::LeftButton);
        EXPECT_FALSE(running());
        EXPECT_EQ(RunList1->OKBtn->text(), "Run");
        EXPECT_EQ(RunList1->statusLabel->text(), c.status);
        QTest::qWait(1200);  // a tick of the live timer changes nothing
        EXPECT_FALSE(running());
        EXPECT_EQ(RunList1->statusLabel->text(), c.status);
    }
    EXPECT_EQ(mainWindow().browserTabs()->count(), tabs);

    run("Tour");
    EXPECT_TRUE(running()) << "a list with addresses still runs";
    EXPECT_EQ(RunList1->statusLabel->text(), "");
    RunList1->OKBtnClick();
}

TEST_F(RunListTest, ScriptEntriesAreSkippedAndNeverRunInTheShownPage) {
    pages = {writePage("p0.html"), writePage("p2.html")};
    // If any script ran, the page title would become "ran". titles records every title the view
    // takes.
    const QString marker = "void(document.title='ran')";
    writeLists({{"Mixed", "", ""}, {"Scripts", "", ""}});
    writeAddresses({{"Mixed", "javascript:" + marker},
                    {"Mixed", pages[0]},
                    {"Mixed", " JavaScript:" + marker},
                    {"Mixed", "data:text/html,<title>ran</title><script>" + marker + "</script>"},
                    {"Mixed", pages[1]},
                    {"Scripts", "javascript:" + marker}});
    startApp();
    RunList1->Timer1->stop();
    RunList1->CHKLOOP->setChecked(true);
    const int tabs = mainWindow().browserTabs()->count();

    run("Scripts");
    EXPECT_FALSE(running());
    EXPECT_EQ(RunList1->statusLabel->text(),
              "The list \"Scripts\" has no address that can be opened.");
    EXPECT_EQ(mainWindow().browserTabs()->count(), tabs);

    // The first entry is a javascript: one, so the run skips it, opens p0 and says so.
    run("Mixed");
    ASSERT_TRUE(running());
    ASSERT_EQ(mainWindow().browserTabs()->count(), tabs + 1);
    QPointer<quillon::WebView> view = newestView();
    ASSERT_TRUE(view);
    QStringList titles;
    QObject::connect(quillon::engineViewOf(view)->page(), &QWebEnginePage::titleChanged,
                     [&titles](const QString& title) { titles << title; });
    EXPECT_EQ(RunList1->statusLabel->text(),
              "Skipped a javascript: address of the list \"Mixed\".");
    ASSERT_TRUE(comesTo(view, "p0.html"));

    // After p0 come the " JavaScript:" and data: entries, both skipped. The status names the data:
    // one, the last skipped before p2.
    RunList1->Timer1Timer();
    EXPECT_EQ(RunList1->statusLabel->text(), "Skipped a data: address of the list \"Mixed\".");
    EXPECT_EQ(mainWindow().statusLine()->text(), RunList1->statusLabel->text())
        << "where the pages show";
    ASSERT_TRUE(comesTo(view, "p2.html"));
    // Wrapping passes index 0, a javascript: entry, so the position ends at 1 on p0.
    RunList1->Timer1Timer();
    EXPECT_EQ(RunList1->INDX_POS, 1) << "starting over passes the first entry again";
    ASSERT_TRUE(comesTo(view, "p0.html"));
    // Waiting for p0's title gives any script time to set "ran" before the check.
    ASSERT_TRUE(quillon::testing::waitUntil(
        [&] { return quillon::engineViewOf(view)->title() == "p0.html"; }));
    EXPECT_FALSE(titles.contains("ran")) << titles.join("|").toStdString();
    EXPECT_EQ(mainWindow().browserTabs()->count(), tabs + 1);
    RunList1->OKBtnClick();
}

TEST_F(RunListTest, AnEmptyNameWarnsAndCannotStopARun) {
    startWithTour();
    const QString warning =
        "You must Select a List to Run or Display Web Pages for the time interval .";
    // A blank name warns and starts nothing. Once a run is going, an empty name only warns and
    // does not stop it, so two warnings are recorded.
    run("   ");
    EXPECT_FALSE(running());
    run(" Tour ");
    EXPECT_TRUE(running()) << "the name is trimmed";
    run("");
    EXPECT_TRUE(running());
    EXPECT_EQ(dialogs.warningNotes, (QStringList{warning, warning}));
}

TEST_F(RunListTest, ClosingTheDrivenTabEndsTheRunAtTheNextTick) {
    startWithTour();
    run("Tour");
    ASSERT_TRUE(running());
    mainWindow().button("DeleteBtn")->click();  // closes the run's tab, the active one
    // The tick finds the run's view gone and ends the run instead of loading the next page.
    RunList1->Timer1Timer();
    EXPECT_FALSE(running());
    EXPECT_EQ(RunList1->INDX_POS, 0) << "no page was given to the closed tab's view";
}

TEST_F(RunListTest, ALongListRunsToItsLastAddress) {
    // 205 addresses of pages that do not exist: all are loaded, 204 ticks reach the last index,
    // and the 205th tick ends the run.
    QVector<quillon::testing::StoredAddress> addresses;
    for (int i = 0; i < 205; ++i)
        addresses.append({"Long", "File:" + dataPath(QString("missing%1.html").arg(i))});
    writeLists({{"Long", "", ""}});
    writeAddresses(addresses);
    startApp();
    RunList1->Timer1->stop();
    run("Long");
    EXPECT_EQ(RunList1->WEBPAGE_ARR.size(), 205);
    for (int tick = 0; tick < 204; ++tick) RunList1->Timer1Timer();
    EXPECT_TRUE(running());
    EXPECT_EQ(RunList1->INDX_POS, 204);
    RunList1->Timer1Timer();
    EXPECT_FALSE(running());
}

TEST_F(RunListTest, TheLiveTimerTurnsThePageAfterTheShortestTime) {
    startWithTour();
    RunList1->Timer1->start();
    run("Tour");
    QPointer<quillon::WebView> view = newestView();
    ASSERT_TRUE(view);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(comesTo(view, "p0.html"));
    // The page may turn no later than the 15 second interval plus load time. The elapsed check
    // allows a second of slack below 15 seconds.
    ASSERT_TRUE(comesTo(view, "p1.html", 15000 + kLoadTimeout));
    EXPECT_GE(clock.elapsed(), 14000) << "the page stays its 15 seconds";
    EXPECT_TRUE(running());
    RunList1->OKBtnClick();
    EXPECT_FALSE(running());
}

}  // namespace
