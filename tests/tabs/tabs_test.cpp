/*
 * Drives the main window's tabs end to end against the local page server. Go turns typed text into
 * a tab that holds a numbered view slot, and duplicates are judged on the raw text. Slots are
 * handed out up to a limit of fifty, and closing a tab activates a neighbour and parks its view.
 * The Prior, Next, Return, Open and Source controls act on the active tab. Many checks use
 * waitUntil because loads and history rows arrive from the web engine asynchronously.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>

#include "app/windows.h"
#include "platform/web/engine_web_view.h"
#include "tables/schemas.h"
#include "tests/support/source_window_driver.h"
#include "tests/tabs/tabs_fixture.h"

using quillon::BrowserTab;
using quillon::WebView;
using quillon::testing::SourceWindowDriver;
using quillon::testing::TabsFixture;
using quillon::testing::waitUntil;

namespace {

class TabsTest : public TabsFixture {};

TEST_F(TabsTest, GoOpensATabPerAddressNamedByItsOwnAddressUntilItLoads) {
    const QString first = "http://" + server.host() + "/one/page";
    go(server.host() + "/one/page");

    ASSERT_EQ(tabCount(), 1);
    BrowserTab* opened = tab(0);
    EXPECT_EQ(opened->objectName(), "TabItem1");
    EXPECT_EQ(opened->openedAddress, first);
    EXPECT_EQ(opened->slot, 1);
    // For host/one/page the caption is "  host/one  ": two spaces of padding on each side, without
    // the final path segment.
    EXPECT_EQ(tabTexts(), QStringList{"  " + server.host() + "/one  "});
    EXPECT_EQ(mainWindow().addressBox()->currentText(), first);
    EXPECT_EQ(mainWindow().statusLine()->text(), first);
    EXPECT_EQ(mainWindow().window().shownPage().address, first);
    EXPECT_EQ(mainWindow().window().shownPage().name, first)
        << "with no name set, the address is the name";
    EXPECT_EQ(mainWindow().lastSlot(), 1);
    EXPECT_EQ(mainWindow().activeSlot(), 1);
    EXPECT_FALSE(mainWindow().backgroundPicture()->isVisible());
    WebView* view = mainWindow().viewInSlot(1);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->objectName(), "WebBrowser1");
    EXPECT_TRUE(view->isInTab());
    // A history row appears only once the load finishes, so the title is read after waiting for
    // it.
    ASSERT_TRUE(waitUntil([&] { return historyRows() == 1; }));
    EXPECT_EQ(engineViewOf(view)->title(), "Page /one/page");
    EXPECT_EQ(mainWindow().statusLine()->text(), first) << "a single tab keeps the stored address";

    go(" " + server.host() + "/two/x ");
    ASSERT_EQ(tabCount(), 2);
    EXPECT_EQ(mainWindow().browserTabs()->currentIndex(), 1);
    EXPECT_EQ(tab(1)->openedAddress, "http:// " + server.host() + "/two/x ");
    EXPECT_EQ(tab(1)->pageName(), "http:// " + server.host() + "/two/x")
        << "a typed address never carries the previous page's name";
    EXPECT_EQ(mainWindow().window().shownPage().name, tab(1)->pageName());
    EXPECT_EQ(mainWindow().window().shownPage().address, "http:// " + server.host() + "/two/x");
    EXPECT_EQ(mainWindow().lastSlot(), 2);
    QStringList dropDown;
    for (int i = 0; i < mainWindow().addressBox()->count(); ++i)
        dropDown << mainWindow().addressBox()->itemText(i);
    // Each opened address enters the drop-down once, in the order it was opened.
    EXPECT_EQ(dropDown, (QStringList{first, "http:// " + server.host() + "/two/x"}));
}

TEST_F(TabsTest, DuplicateCheckComparesTheRawTextWithStoredAddresses) {
    const QString full = "http://" + server.host() + "/d";
    go(full);
    // The second identical text equals the stored address, so neither a tab nor a drop-down entry
    // is added.
    go(full);
    EXPECT_EQ(tabCount(), 1) << "the same completed text opens one tab";
    EXPECT_EQ(mainWindow().addressBox()->count(), 1);

    go(server.host() + "/e");
    go(server.host() + "/e");
    EXPECT_EQ(tabCount(), 3) << "a text needing completion never equals a stored address";

    mainWindow().browserTabs()->setCurrentIndex(0);
    go(server.host() + "/x");  // not a duplicate check of the active tab: a new tab
    // The full address matches tab 0, so no tab opens. The count stays at four and the /x tab at
    // index 3 stays current, because a match does not switch to the tab that holds it.
    go(full);
    EXPECT_EQ(tabCount(), 4);
    EXPECT_EQ(mainWindow().browserTabs()->currentIndex(), 3)
        << "the tab holding it is not activated";
}

TEST_F(TabsTest, LocalFilesOpenEveryTimeAndOddNamesLoad) {
    const QString path = writePage("a b#c%20d.htm", "Local page");
    // The same File: path opens twice, and the space, hash and percent sequence in the file name
    // must reach the file system as written. The url compare against QUrl::fromLocalFile below
    // checks this.
    go("File:" + path);
    go("File:" + path);
    ASSERT_EQ(tabCount(), 2);
    EXPECT_EQ(tab(1)->openedAddress, "File:" + path);
    for (int slot : {1, 2}) {
        WebView* view = mainWindow().viewInSlot(slot);
        ASSERT_TRUE(waitUntil([&] { return engineViewOf(view)->title() == "Local page"; })) << slot;
        EXPECT_EQ(view->url(), QUrl::fromLocalFile(path));
    }
    EXPECT_TRUE(waitUntil([&] { return historyRows() == 2; }));
}

TEST_F(TabsTest, NewTabTakesTheFirstFreeSlotAndFiftyAreTheLimit) {
    for (const char* page : {"/1", "/2", "/3", "/4"}) go(server.host() + page);
    mainWindow().browserTabs()->setCurrentIndex(0);
    mainWindow().button("DeleteBtn")->click();
    mainWindow().button("DeleteBtn")->click();
    ASSERT_EQ(tabCount(), 2);
    // After two of four tabs close, lastSlot reads 2; the next tab is then named TabItem5 and
    // lastSlot becomes 5.
    EXPECT_EQ(mainWindow().lastSlot(), 2);

    go(server.host() + "/5");
    ASSERT_EQ(tabCount(), 3);
    EXPECT_EQ(tab(2)->objectName(), "TabItem5");
    EXPECT_EQ(mainWindow().lastSlot(), 5);

    const QString page = writePage("p.htm", "p");
    while (tabCount() < 50) go("File:" + page);
    QSet<int> takenSlots;
    for (int index = 0; index < tabCount(); ++index) takenSlots.insert(tab(index)->slot);
    // Fifty distinct slot values, among them 1 and 50, show that no two tabs share a slot.
    EXPECT_EQ(takenSlots.size(), 50);
    EXPECT_TRUE(takenSlots.contains(1) && takenSlots.contains(50));

    const int wkcount = mainWindow().lastSlot();
    // The fifty-first Go opens nothing, leaves lastSlot unchanged and reports only on the status
    // line, with no dialog.
    go(server.host() + "/too-many");
    EXPECT_EQ(tabCount(), 50);
    EXPECT_EQ(mainWindow().lastSlot(), wkcount);
    EXPECT_EQ(mainWindow().statusLine()->text(),
              "No more than 50 tabs can be open: close one first.");
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(TabsTest, CloseActivatesTheLeftNeighbourAndShowsTheBackgroundAtTheEnd) {
    mainWindow().button("DeleteBtn")->click();
    EXPECT_TRUE(mainWindow().backgroundPicture()->isVisible())
        << "Close with no tab shows the picture";

    const QString a = "http://" + server.host() + "/a";
    const QString b = "http://" + server.host() + "/b";
    const QString c = "http://" + server.host() + "/c";
    for (const QString& address : {a, b, c}) go(address);
    EXPECT_FALSE(mainWindow().backgroundPicture()->isVisible());
    WebView* firstView = mainWindow().viewInSlot(1);
    // Counts how often the first view is told it left its tab; closing it must emit this exactly
    // once.
    QSignalSpy leftTab(firstView, &WebView::leftTab);

    mainWindow().browserTabs()->setCurrentIndex(0);
    mainWindow().button("DeleteBtn")->click();
    ASSERT_EQ(tabCount(), 2);
    EXPECT_EQ(activeTab()->openedAddress, b) << "closing the first makes the new first active";
    EXPECT_EQ(mainWindow().addressBox()->currentText(), b);
    EXPECT_EQ(mainWindow().statusLine()->text(), b);
    EXPECT_EQ(mainWindow().activeSlot(), 2);
    EXPECT_TRUE(activeTab()->view()->isVisible());
    EXPECT_EQ(mainWindow().viewInSlot(1), firstView) << "a closed view stays in its slot";
    EXPECT_FALSE(firstView->isInTab());
    EXPECT_EQ(leftTab.count(), 1);
    EXPECT_FALSE(firstView->isVisible());

    mainWindow().browserTabs()->setCurrentIndex(1);
    mainWindow().button("DeleteBtn")->click();
    EXPECT_EQ(activeTab()->openedAddress, b) << "closing the last makes its left neighbour active";
    EXPECT_FALSE(mainWindow().backgroundPicture()->isVisible());

    mainWindow().button("DeleteBtn")->click();
    EXPECT_EQ(tabCount(), 0);
    EXPECT_TRUE(mainWindow().backgroundPicture()->isVisible());
    // With no tab left, lastSlot drops to 0, so the next Go starts again at slot 1.
    EXPECT_EQ(mainWindow().lastSlot(), 0);

    go(a);
    EXPECT_FALSE(mainWindow().backgroundPicture()->isVisible());
    EXPECT_EQ(tab(0)->slot, 1);
    EXPECT_NE(mainWindow().viewInSlot(1), firstView) << "the slot's idle view is replaced";
}

TEST_F(TabsTest, AClosedViewStopsAndNeverAddsHistory) {
    // Runs twice: once without a License.Txt in the data folder and once with it. When the file
    // exists, the closed view must end up showing it.
    for (const bool withLicense : {false, true}) {
        SCOPED_TRACE(withLicense);
        const QString license = dataPath("License.Txt");
        if (withLicense) writePage("License.Txt", "License");
        go(server.host() + "/reload/" + QString::number(withLicense));
        go(server.host() + "/other/" + QString::number(withLicense));
        // The reloading page sits in the slot before the newest one, since /other opened last.
        const int slot = mainWindow().lastSlot() - 1;
        WebView* reloading = mainWindow().viewInSlot(slot);
        // Counts the server's requests for /reload/ pages; the page keeps requesting itself, so
        // three requests show that it reloads.
        const auto requests = [&] { return server.requestedPaths.filter("/reload/").size(); };
        ASSERT_TRUE(waitUntil([&] { return requests() >= 3; })) << "the page reloads itself";

        // Selects the second-to-last tab, the one holding the reloading page.
        mainWindow().browserTabs()->setCurrentIndex(mainWindow().browserTabs()->count() - 2);
        mainWindow().button("DeleteBtn")->click();
        EXPECT_EQ(mainWindow().viewInSlot(slot), reloading) << "kept in its slot";
        if (withLicense) {
            EXPECT_TRUE(
                waitUntil([&] { return reloading->url() == QUrl::fromLocalFile(license); }));
        }
        QTest::qWait(300);  // a request already under way when the tab closed
        const int rows = historyRows();
        const int requested = requests();
        // Over 2.5 s a live reloading page would request again, so an unchanged count shows the
        // closed view has stopped.
        QTest::qWait(2500);
        EXPECT_EQ(requests(), requested) << "a closed view makes no request";
        EXPECT_EQ(historyRows(), rows) << "a closed view adds no history";
        EXPECT_EQ(engineViewOf(reloading)->page()->lifecycleState(),
                  QWebEnginePage::LifecycleState::Discarded)
            << "its page's content is given back";
        // Closes the remaining /other tab and clears the log, because the /reload/ filter would
        // otherwise also count the first round's paths.
        mainWindow().button("DeleteBtn")->click();
        server.requestedPaths.clear();
    }
}

TEST_F(TabsTest, NextAndPriorMoveOnlyTheActiveTabsView) {
    mainWindow().button("NextBtn")->click();
    mainWindow().button("PriorBtn")->click();
    EXPECT_EQ(historyRows(), 0) << "no tab: nothing navigates";

    const QString a = "http://" + server.host() + "/a";
    const QString b = "http://" + server.host() + "/b";
    go(a);
    WebView* first = mainWindow().viewInSlot(1);
    ASSERT_TRUE(waitUntil([&] { return historyRows() == 1; }));
    // Navigating the view directly adds a second page to the same tab, which gives it somewhere to
    // go back to.
    first->navigate(b);
    ASSERT_TRUE(waitUntil([&] { return historyRows() == 2; }));
    EXPECT_EQ(engineViewOf(first)->title(), "Page /b");

    go(server.host() + "/c");
    WebView* second = mainWindow().viewInSlot(2);
    ASSERT_TRUE(waitUntil([&] { return historyRows() == 3; }));
    // Prior targets the active second tab, whose view holds only /c.
    mainWindow().button("PriorBtn")->click();
    // A further page load gives a wrong back navigation of the hidden view time to finish.
    go(server.host() + "/d");
    ASSERT_TRUE(waitUntil([&] { return historyRows() >= 4; }));
    // Exactly four rows, for /a, /b, /c and /d; a back step in the hidden first view would have
    // added a fifth.
    EXPECT_EQ(historyRows(), 4);
    EXPECT_EQ(engineViewOf(first)->title(), "Page /b") << "a hidden tab's view does not go back";
    mainWindow().browserTabs()->setCurrentIndex(1);
    EXPECT_EQ(engineViewOf(second)->title(), "Page /c");

    // With the first tab active again, Prior and Next move its view between /a and /b, while the
    // second view keeps /c.
    mainWindow().browserTabs()->setCurrentIndex(0);
    mainWindow().button("PriorBtn")->click();
    EXPECT_TRUE(waitUntil([&] { return engineViewOf(first)->title() == "Page /a"; }));
    mainWindow().button("NextBtn")->click();
    EXPECT_TRUE(waitUntil([&] { return engineViewOf(first)->title() == "Page /b"; }));
    EXPECT_EQ(engineViewOf(second)->title(), "Page /c");
}

TEST_F(TabsTest, ReturnKeyOpensOnceAlsoWithSuggestionsShowingAndDoubleClickClears) {
    // Keys go through the window, as the keyboard's do: to the suggestion list when it shows.
    QWindow* window = mainWindow().window().windowHandle();
    // Sends each character as a Latin-1 key click to the window, so the focused widget or the open
    // popup receives it like typed input.
    const auto typeKeys = [window](const QString& text) {
        for (const QChar c : text) QTest::keyClick(window, c.toLatin1());
    };
    mainWindow().window().activateWindow();
    mainWindow().addressBox()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), mainWindow().addressBox()) << "keys reach the combo box";
    typeKeys(server.host() + "/typed");
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_EQ(tabCount(), 1);
    EXPECT_EQ(tab(0)->openedAddress, "http://" + server.host() + "/typed");

    mainWindow().addressBox()->clearEditText();
    // The drop-down now holds the /typed address, so this prefix is expected to bring up the
    // completer popup.
    typeKeys("http://" + server.host() + "/ty");
    QCompleter* completer = mainWindow().addressBox()->completer();
    ASSERT_TRUE(waitUntil([&] { return completer->popup()->isVisible(); }));
    // Return with the popup visible must open the typed text, not the suggestion, and only once:
    // one new tab and one new drop-down entry.
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_EQ(tabCount(), 2) << "the first Return opens the page";
    EXPECT_EQ(tab(1)->openedAddress, "http://" + server.host() + "/ty");
    EXPECT_EQ(mainWindow().addressBox()->count(), 2);

    // Double-clicking the edit empties its text without opening anything.
    QTest::mouseDClick(mainWindow().addressBox()->lineEdit(), Qt::LeftButton);
    EXPECT_EQ(mainWindow().addressBox()->currentText(), "");
    EXPECT_EQ(tabCount(), 2);
}

TEST_F(TabsTest, OpenButtonOpensTheChosenFileAndCancelOpensNothing) {
    // The scripted file dialog returns an empty choice, as a cancel does, so no tab may open.
    dialogs.fileChoices.enqueue("");
    mainWindow().button("OpenBtn")->click();
    EXPECT_EQ(tabCount(), 0);

    const QString path = writePage("chosen page.htm", "Chosen");
    dialogs.fileChoices.enqueue(path);
    mainWindow().button("OpenBtn")->click();
    ASSERT_EQ(tabCount(), 1);
    // A chosen file opens as File: followed by its path, the same form a typed local address
    // takes.
    EXPECT_EQ(tab(0)->openedAddress, "File:" + path);
    EXPECT_TRUE(waitUntil([&] { return engineViewOf(tab(0)->view())->title() == "Chosen"; }));
}

TEST_F(TabsTest, SourceButtonShowsTheSourceWindowWithThePlainAddress) {
    // With no tab open, Source shows nothing.
    mainWindow().button("SourceBtn")->click();
    EXPECT_FALSE(app->sourceWindow().isVisible());

    const QString address = "http://" + server.host() + "/x[*]/a&b/<i>";
    go(address);
    // The & is doubled because a single & in a tab caption marks a shortcut key; the final
    // segment, <i>, is left off as in the first test.
    EXPECT_EQ(tabTexts(), QStringList{"  " + server.host() + "/x[*]/a&&b  "});
    mainWindow().button("SourceBtn")->click();
    ASSERT_TRUE(app->sourceWindow().isVisible());
    // The caption names the address once its source has arrived.
    EXPECT_TRUE(waitUntil([&] { return !app->sourceWindow().fetching(); }));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    EXPECT_EQ(SourceWindowDriver(app->sourceWindow()).caption(),
              "View Web Page Source for - " + address);
}

TEST_F(TabsTest, ClosingTheWindowLeavesNoLoadEventBehind) {
    go(server.host() + "/last");
    ASSERT_TRUE(waitUntil([&] { return historyRows() == 1; }));
    QPointer<WebView> view = mainWindow().viewInSlot(1);
    QSignalSpy leftTab(view.data(), &WebView::leftTab);

    // Closing the window closes every tab, and each view is told once that it left its tab, while
    // the view object itself stays alive.
    mainWindow().window().close();
    EXPECT_EQ(tabCount(), 0);
    EXPECT_EQ(leftTab.count(), 1);
    ASSERT_TRUE(view);
    // A late load-complete signal from the surviving view must add no history row.
    emit view->navigateComplete(true);
    EXPECT_EQ(historyRows(), 1);
    // Only destroying the app deletes the view, which the QPointer then reports as null.
    destroyApp();
    EXPECT_FALSE(view);
}

class StartPagesTest : public quillon::testing::AppFixture {
protected:
    // Writes a one-row Options.cds before startApp reads it: the given pages go into fields 3
    // onward and the open flag into field 19.
    void writeOptions(bool open, const QStringList& pages) {
        quillon::Table options(quillon::schemas::options());
        options.setFileName(dataPath("Options.cds"));
        options.createDataSet();
        options.append();
        for (int i = 0; i < pages.size(); ++i) options.setField(3 + i, pages[i]);
        options.setField(19, open);
        options.post();
        options.close();
    }
    quillon::testing::PageServer server;
};

TEST_F(StartPagesTest, StartPagesGoThroughTheDuplicateCheckAndCompletion) {
    const QString page = server.host() + "/start";
    writeOptions(true, {page, "", page, "http://" + page, ""});
    startApp();
    QStringList opened;
    for (int i = 0; i < mainWindow().browserTabs()->count(); ++i) {
        opened << qobject_cast<BrowserTab*>(mainWindow().browserTabs()->widget(i))->openedAddress;
    }
    EXPECT_EQ(opened, QStringList({"http://" + page, "http://" + page}));
}

TEST_F(StartPagesTest, StartPagesStayClosedWhenTheOptionIsOff) {
    writeOptions(false, {server.host() + "/start"});
    startApp();
    // With the option off no tab opens, and the background picture stays hidden.
    EXPECT_EQ(mainWindow().browserTabs()->count(), 0);
    EXPECT_FALSE(mainWindow().backgroundPicture()->isVisible());
}

}  // namespace
