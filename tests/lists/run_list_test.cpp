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

#include "collections/add_to_dialog.h"
#include "collections/run_times.h"
#include "mainwindow/main_window.h"
#include "platform/web/engine_web_view.h"
#include "platform/web/web_view.h"
#include "tests/lists/lists_fixture.h"
#include "tests/support/add_to_dialog_driver.h"
#include "tests/support/wait_until.h"

using quillon::testing::ListsFixture;
using quillon::testing::WindowDriver;

namespace {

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
        runner().timer()->stop();
        runner().show();
    }

    void run(const QString& list) const { runner().run(list); }

    // The view of the tab the run opened.
    QPointer<quillon::WebView> runView() const { return runner().runView(); }
    int tabCount() const { return browserTabs()->count(); }
    static QString shownPage(const quillon::WebView* view) { return view->url().fileName(); }
    // Waits for the view to show the page: a page that does not come in time fails the test.
    static ::testing::AssertionResult comesTo(const quillon::WebView* view, const QString& page,
                                              int timeoutMs = kLoadTimeout) {
        if (quillon::testing::waitUntil([&] { return shownPage(view) == page; }, timeoutMs))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "shows \"" << shownPage(view).toStdString()
                                             << "\", not \"" << page.toStdString() << '"';
    }
    bool running() const { return runner().running(); }

    QStringList pages;
};

TEST_F(RunListTest, TimeBoxListsTheThirteenTimes) {
    startWithTour();
    const QStringList texts = {"15 Seconds", "20 Seconds", "30 Seconds", "45 Seconds", "60 Seconds",
                               "90 Seconds", "2 Minutes",  "4 Minutes",  "6 Minutes",  "8 Minutes",
                               "10 Minutes", "15 Minutes", "20 Minutes"};
    const int seconds[] = {15, 20, 30, 45, 60, 90, 120, 240, 360, 480, 600, 900, 1200};
    EXPECT_EQ(runner().timeChoices(), texts);
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(quillon::runTimes()[i].seconds, seconds[i]) << texts[i].toStdString();
    EXPECT_EQ(runner().chosenTime(), 0);
    EXPECT_FALSE(runner().repeats());
    EXPECT_EQ(runner().chosenList(), "Empty") << "the first list in key order";
}

TEST_F(RunListTest, RunsEveryPageInOneTabAndEndsWithoutRepeat) {
    startWithTour();
    const int tabs = tabCount();
    run("Tour");
    EXPECT_EQ(runner().runButton(), "Stop");
    EXPECT_TRUE(running());
    ASSERT_EQ(tabCount(), tabs + 1);
    QPointer<quillon::WebView> view = runView();
    ASSERT_TRUE(view);
    ASSERT_TRUE(comesTo(view, "p0.html"));
    EXPECT_EQ(runner().intervalMs(), 15000);

    runner().chooseTime(2);  // chosen during the run: not used without Repeat
    for (const QString page : {"p1.html", "p2.html"}) {
        runner().tick();
        ASSERT_TRUE(comesTo(view, page));
    }
    EXPECT_EQ(tabCount(), tabs + 1) << "later pages open no tab";

    runner().tick();
    EXPECT_FALSE(running());
    EXPECT_EQ(runner().runButton(), "Run");
    EXPECT_EQ(runner().chosenTime(), 2) << "a natural end keeps the chosen time";
    EXPECT_EQ(runner().intervalMs(), 15000);
    EXPECT_EQ(runner().pagePosition(), 0);
}

TEST_F(RunListTest, RepeatStartsOverWithTheTimeChosenDuringTheRunUntilStop) {
    startWithTour();
    runner().setRepeat(true);
    run("Tour");
    QPointer<quillon::WebView> view = runView();
    ASSERT_TRUE(view);
    runner().chooseTime(6);
    for (const QString page : {"p1.html", "p2.html", "p0.html", "p1.html"}) {
        runner().tick();
        EXPECT_TRUE(running());
        ASSERT_TRUE(comesTo(view, page));
    }
    EXPECT_EQ(runner().intervalMs(), 120000) << "taken when the list started over";

    runner().pressRunButton();
    EXPECT_FALSE(running());
    EXPECT_EQ(runner().runButton(), "Run");
    EXPECT_EQ(runner().chosenTime(), 0) << "Stop resets the time box";
    EXPECT_EQ(runner().intervalMs(), 15000);
    runner().tick();
    EXPECT_EQ(runner().pagePosition(), 0) << "an idle tick does nothing";
}

// An address added through the add-to dialog runs at once, whichever tab the left panel shows.
TEST_F(RunListTest, AnAddressAddedThroughTheAddToDialogRunsAtOnce) {
    startWithTour();
    openPage(pages[1]);
    const WindowDriver addTo(app->addToDialog());
    addTo.window().show();
    auto* listChoice = addTo.find<QComboBox>("CMBLIST");
    listChoice->setCurrentIndex(listChoice->findText("Empty"));
    addTo.find<QRadioButton>("RDLIST")->setChecked(true);
    addTo.press("OKBtn");
    ASSERT_EQ(addTo.text("Label1"), "Added to List - Empty");

    run("Empty");
    ASSERT_TRUE(running()) << runner().status().toStdString();
    EXPECT_TRUE(comesTo(runView(), "p1.html"));
    runner().pressRunButton();
}

TEST_F(RunListTest, UnknownOrEmptyListEndsAtOnceAndSaysWhy) {
    startWithTour();
    runner().timer()->start();
    runner().setRepeat(true);
    const int tabs = tabCount();
    const struct {
        QString list;
        QString status;
    } cases[] = {
        {"Nowhere", "There is no list named \"Nowhere\"."},
        {"Empty", "The list \"Empty\" has no addresses."},
        {" tour ", "There is no list named \"tour\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list.toStdString());
        run(c.list);
        EXPECT_FALSE(running());
        EXPECT_EQ(runner().runButton(), "Run");
        EXPECT_EQ(runner().status(), c.status);
        QTest::qWait(1200);  // a tick of the live timer changes nothing
        EXPECT_FALSE(running());
        EXPECT_EQ(runner().status(), c.status);
    }
    EXPECT_EQ(tabCount(), tabs);

    run("Tour");
    EXPECT_TRUE(running()) << "a list with addresses still runs";
    EXPECT_EQ(runner().status(), "");
    runner().pressRunButton();
}

TEST_F(RunListTest, ScriptEntriesAreSkippedAndNeverRunInTheShownPage) {
    pages = {writePage("p0.html"), writePage("p2.html")};
    const QString marker = "void(document.title='ran')";
    writeLists({{"Mixed", "", ""}, {"Scripts", "", ""}});
    writeAddresses({{"Mixed", "javascript:" + marker},
                    {"Mixed", pages[0]},
                    {"Mixed", " JavaScript:" + marker},
                    {"Mixed", "data:text/html,<title>ran</title><script>" + marker + "</script>"},
                    {"Mixed", pages[1]},
                    {"Scripts", "javascript:" + marker}});
    startApp();
    runner().timer()->stop();
    runner().setRepeat(true);
    const int tabs = tabCount();

    run("Scripts");
    EXPECT_FALSE(running());
    EXPECT_EQ(runner().status(), "The list \"Scripts\" has no address that can be opened.");
    EXPECT_EQ(tabCount(), tabs);

    run("Mixed");
    ASSERT_TRUE(running());
    ASSERT_EQ(tabCount(), tabs + 1);
    QPointer<quillon::WebView> view = runView();
    ASSERT_TRUE(view);
    QStringList titles;
    QObject::connect(quillon::engineViewOf(view)->page(), &QWebEnginePage::titleChanged,
                     [&titles](const QString& title) { titles << title; });
    EXPECT_EQ(runner().status(), "Skipped a javascript: address of the list \"Mixed\".");
    ASSERT_TRUE(comesTo(view, "p0.html"));

    runner().tick();
    EXPECT_EQ(runner().status(), "Skipped a data: address of the list \"Mixed\".");
    EXPECT_EQ(mainWindow().text("Label2"), runner().status()) << "where the pages show";
    ASSERT_TRUE(comesTo(view, "p2.html"));
    runner().tick();
    EXPECT_EQ(runner().pagePosition(), 1) << "starting over passes the first entry again";
    ASSERT_TRUE(comesTo(view, "p0.html"));
    ASSERT_TRUE(quillon::testing::waitUntil(
        [&] { return quillon::engineViewOf(view)->title() == "p0.html"; }));
    EXPECT_FALSE(titles.contains("ran")) << titles.join("|").toStdString();
    EXPECT_EQ(tabCount(), tabs + 1);
    runner().pressRunButton();
}

TEST_F(RunListTest, AnEmptyNameWarnsAndCannotStopARun) {
    startWithTour();
    const QString warning =
        "You must Select a List to Run or Display Web Pages for the time interval .";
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
    mainWindow().press("DeleteBtn");  // "Close": closes the run's tab, the active one
    runner().tick();
    EXPECT_FALSE(running());
    EXPECT_EQ(runner().pagePosition(), 0) << "no page was given to the closed tab's view";
}

TEST_F(RunListTest, ALongListRunsToItsLastAddress) {
    QVector<quillon::testing::StoredAddress> addresses;
    for (int i = 0; i < 205; ++i)
        addresses.append({"Long", "File:" + dataPath(QString("missing%1.html").arg(i))});
    writeLists({{"Long", "", ""}});
    writeAddresses(addresses);
    startApp();
    runner().timer()->stop();
    run("Long");
    EXPECT_EQ(runner().pageCount(), 205);
    for (int tick = 0; tick < 204; ++tick) runner().tick();
    EXPECT_TRUE(running());
    EXPECT_EQ(runner().pagePosition(), 204);
    runner().tick();
    EXPECT_FALSE(running());
}

TEST_F(RunListTest, TheLiveTimerTurnsThePageAfterTheShortestTime) {
    startWithTour();
    runner().timer()->start();
    run("Tour");
    QPointer<quillon::WebView> view = runView();
    ASSERT_TRUE(view);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(comesTo(view, "p0.html"));
    ASSERT_TRUE(comesTo(view, "p1.html", 15000 + kLoadTimeout));
    EXPECT_GE(clock.elapsed(), 14000) << "the page stays its 15 seconds";
    EXPECT_TRUE(running());
    runner().pressRunButton();
    EXPECT_FALSE(running());
}

}  // namespace
