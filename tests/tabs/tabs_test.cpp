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

#include "app/forms.h"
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
    EXPECT_EQ(opened->TagString, first);
    EXPECT_EQ(opened->Tag, 1);
    EXPECT_EQ(tabTexts(), QStringList{"  " + server.host() + "/one  "});
    EXPECT_EQ(Quillon1->Edit1->currentText(), first);
    EXPECT_EQ(Quillon1->Label2->text(), first);
    EXPECT_EQ(Quillon1->CURWIN_URL, first);
    EXPECT_EQ(Quillon1->CURWIN_URLNAME, first) << "with no name set, the address is the name";
    EXPECT_EQ(Quillon1->WKCOUNT, 1);
    EXPECT_EQ(Quillon1->WKTABINDX, 1);
    EXPECT_FALSE(Quillon1->Image3->isVisible());
    WebView* view = Quillon1->WkWebBrowser[1];
    ASSERT_TRUE(view);
    EXPECT_EQ(view->objectName(), "WebBrowser1");
    EXPECT_TRUE(view->isInTab());
    ASSERT_TRUE(waitUntil([&] { return historyRows() == 1; }));
    EXPECT_EQ(engineViewOf(view)->title(), "Page /one/page");
    EXPECT_EQ(Quillon1->Label2->text(), first) << "a single tab keeps the stored address";

    go(" " + server.host() + "/two/x ");
    ASSERT_EQ(tabCount(), 2);
    EXPECT_EQ(Quillon1->TabControl2->currentIndex(), 1);
    EXPECT_EQ(tab(1)->TagString, "http:// " + server.host() + "/two/x ");
    EXPECT_EQ(tab(1)->pageName(), "http:// " + server.host() + "/two/x")
        << "a typed address never carries the previous page's name";
    EXPECT_EQ(Quillon1->CURWIN_URLNAME, tab(1)->pageName());
    EXPECT_EQ(Quillon1->CURWIN_URL, "http:// " + server.host() + "/two/x");
    EXPECT_EQ(Quillon1->WKCOUNT, 2);
    QStringList dropDown;
    for (int i = 0; i < Quillon1->Edit1->count(); ++i) dropDown << Quillon1->Edit1->itemText(i);
    EXPECT_EQ(dropDown, (QStringList{first, "http:// " + server.host() + "/two/x"}));
}

TEST_F(TabsTest, DuplicateCheckComparesTheRawTextWithStoredAddresses) {
    const QString full = "http://" + server.host() + "/d";
    go(full);
    go(full);
    EXPECT_EQ(tabCount(), 1) << "the same completed text opens one tab";
    EXPECT_EQ(Quillon1->Edit1->count(), 1);

    go(server.host() + "/e");
    go(server.host() + "/e");
    EXPECT_EQ(tabCount(), 3) << "a text needing completion never equals a stored address";

    Quillon1->TabControl2->setCurrentIndex(0);
    go(server.host() + "/x");  // not a duplicate check of the active tab: a new tab
    go(full);
    EXPECT_EQ(tabCount(), 4);
    EXPECT_EQ(Quillon1->TabControl2->currentIndex(), 3) << "the tab holding it is not activated";
}

TEST_F(TabsTest, LocalFilesOpenEveryTimeAndOddNamesLoad) {
    const QString path = writePage("a b#c%20d.htm", "Local page");
    go("File:" + path);
    go("File:" + path);
    ASSERT_EQ(tabCount(), 2);
    EXPECT_EQ(tab(1)->TagString, "File:" + path);
    for (int slot : {1, 2}) {
        WebView* view = Quillon1->WkWebBrowser[slot];
        ASSERT_TRUE(waitUntil([&] { return engineViewOf(view)->title() == "Local page"; })) << slot;
        EXPECT_EQ(view->url(), QUrl::fromLocalFile(path));
    }
    EXPECT_TRUE(waitUntil([&] { return historyRows() == 2; }));
}

TEST_F(TabsTest, NewTabTakesTheFirstFreeSlotAndFiftyAreTheLimit) {
    for (const char* page : {"/1", "/2", "/3", "/4"}) go(server.host() + page);
    Quillon1->TabControl2->setCurrentIndex(0);
    Quillon1->DeleteBtn->click();
    Quillon1->DeleteBtn->click();
    ASSERT_EQ(tabCount(), 2);
    EXPECT_EQ(Quillon1->WKCOUNT, 2);

    go(server.host() + "/5");
    ASSERT_EQ(tabCount(), 3);
    EXPECT_EQ(tab(2)->objectName(), "TabItem5");
    EXPECT_EQ(Quillon1->WKCOUNT, 5);

    const QString page = writePage("p.htm", "p");
    while (tabCount() < 50) go("File:" + page);
    QSet<int> takenSlots;
    for (int index = 0; index < tabCount(); ++index) takenSlots.insert(tab(index)->Tag);
    EXPECT_EQ(takenSlots.size(), 50);
    EXPECT_TRUE(takenSlots.contains(1) && takenSlots.contains(50));

    const int wkcount = Quillon1->WKCOUNT;
    go(server.host() + "/too-many");
    EXPECT_EQ(tabCount(), 50);
    EXPECT_EQ(Quillon1->WKCOUNT, wkcount);
    EXPECT_EQ(Quillon1->Label2->text(), "No more than 50 tabs can be open: close one first.");
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(TabsTest, CloseActivatesTheLeftNeighbourAndShowsTheBackgroundAtTheEnd) {
    Quillon1->DeleteBtn->click();
    EXPECT_TRUE(Quillon1->Image3->isVisible()) << "Close with no tab shows the picture";

    const QString a = "http://" + server.host() + "/a";
    const QString b = "http://" + server.host() + "/b";
    const QString c = "http://" + server.host() + "/c";
    for (const QString& address : {a, b, c}) go(address);
    EXPECT_FALSE(Quillon1->Image3->isVisible());
    WebView* firstView = Quillon1->WkWebBrowser[1];
    QSignalSpy leftTab(firstView, &WebView::leftTab);

    Quillon1->TabControl2->setCurrentIndex(0);
    Quillon1->DeleteBtn->click();
    ASSERT_EQ(tabCount(), 2);
    EXPECT_EQ(activeTab()->TagString, b) << "closing the first makes the new first active";
    EXPECT_EQ(Quillon1->Edit1->currentText(), b);
    EXPECT_EQ(Quillon1->Label2->text(), b);
    EXPECT_EQ(Quillon1->WKTABINDX, 2);
    EXPECT_TRUE(activeTab()->view()->isVisible());
    EXPECT_EQ(Quillon1->WkWebBrowser[1], firstView) << "a closed view stays in its slot";
    EXPECT_FALSE(firstView->isInTab());
    EXPECT_EQ(leftTab.count(), 1);
    EXPECT_FALSE(firstView->isVisible());

    Quillon1->TabControl2->setCurrentIndex(1);
    Quillon1->DeleteBtn->click();
    EXPECT_EQ(activeTab()->TagString, b) << "closing the last makes its left neighbour active";
    EXPECT_FALSE(Quillon1->Image3->isVisible());

    Quillon1->DeleteBtn->click();
    EXPECT_EQ(tabCount(), 0);
    EXPECT_TRUE(Quillon1->Image3->isVisible());
    EXPECT_EQ(Quillon1->WKCOUNT, 0);

    go(a);
    EXPECT_FALSE(Quillon1->Image3->isVisible());
    EXPECT_EQ(tab(0)->Tag, 1);
    EXPECT_NE(Quillon1->WkWebBrowser[1], firstView) << "the slot's idle view is replaced";
}

TEST_F(TabsTest, AClosedViewStopsAndNeverAddsHistory) {
    for (const bool withLicense : {false, true}) {
        SCOPED_TRACE(withLicense);
        const QString license = dataPath("License.Txt");
        if (withLicense) writePage("License.Txt", "License");
        go(server.host() + "/reload/" + QString::number(withLicense));
        go(server.host() + "/other/" + QString::number(withLicense));
        const int slot = Quillon1->WKCOUNT - 1;
        WebView* reloading = Quillon1->WkWebBrowser[slot];
        const auto requests = [&] { return server.requestedPaths.filter("/reload/").size(); };
        ASSERT_TRUE(waitUntil([&] { return requests() >= 3; })) << "the page reloads itself";

        Quillon1->TabControl2->setCurrentIndex(Quillon1->TabControl2->count() - 2);
        Quillon1->DeleteBtn->click();
        EXPECT_EQ(Quillon1->WkWebBrowser[slot], reloading) << "kept in its slot";
        if (withLicense) {
            EXPECT_TRUE(
                waitUntil([&] { return reloading->url() == QUrl::fromLocalFile(license); }));
        }
        QTest::qWait(300);  // a request already under way when the tab closed
        const int rows = historyRows();
        const int requested = requests();
        QTest::qWait(2500);
        EXPECT_EQ(requests(), requested) << "a closed view makes no request";
        EXPECT_EQ(historyRows(), rows) << "a closed view adds no history";
        EXPECT_EQ(engineViewOf(reloading)->page()->lifecycleState(),
                  QWebEnginePage::LifecycleState::Discarded)
            << "its page's content is given back";
        Quillon1->DeleteBtn->click();
        server.requestedPaths.clear();
    }
}

TEST_F(TabsTest, NextAndPriorMoveOnlyTheActiveTabsView) {
    Quillon1->NextBtn->click();
    Quillon1->PriorBtn->click();
    EXPECT_EQ(historyRows(), 0) << "no tab: nothing navigates";

    const QString a = "http://" + server.host() + "/a";
    const QString b = "http://" + server.host() + "/b";
    go(a);
    WebView* first = Quillon1->WkWebBrowser[1];
    ASSERT_TRUE(waitUntil([&] { return historyRows() == 1; }));
    first->navigate(b);
    ASSERT_TRUE(waitUntil([&] { return historyRows() == 2; }));
    EXPECT_EQ(engineViewOf(first)->title(), "Page /b");

    go(server.host() + "/c");
    WebView* second = Quillon1->WkWebBrowser[2];
    ASSERT_TRUE(waitUntil([&] { return historyRows() == 3; }));
    Quillon1->PriorBtn->click();
    // A further page load gives a wrong back navigation of the hidden view time to finish.
    go(server.host() + "/d");
    ASSERT_TRUE(waitUntil([&] { return historyRows() >= 4; }));
    EXPECT_EQ(historyRows(), 4);
    EXPECT_EQ(engineViewOf(first)->title(), "Page /b") << "a hidden tab's view does not go back";
    Quillon1->TabControl2->setCurrentIndex(1);
    EXPECT_EQ(engineViewOf(second)->title(), "Page /c");

    Quillon1->TabControl2->setCurrentIndex(0);
    Quillon1->PriorBtn->click();
    EXPECT_TRUE(waitUntil([&] { return engineViewOf(first)->title() == "Page /a"; }));
    Quillon1->NextBtn->click();
    EXPECT_TRUE(waitUntil([&] { return engineViewOf(first)->title() == "Page /b"; }));
    EXPECT_EQ(engineViewOf(second)->title(), "Page /c");
}

TEST_F(TabsTest, ReturnKeyOpensOnceAlsoWithSuggestionsShowingAndDoubleClickClears) {
    // Keys go through the window, as the keyboard's do: to the suggestion list when it shows.
    QWindow* window = Quillon1->windowHandle();
    const auto typeKeys = [window](const QString& text) {
        for (const QChar c : text) QTest::keyClick(window, c.toLatin1());
    };
    Quillon1->activateWindow();
    Quillon1->Edit1->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), Quillon1->Edit1) << "keys reach the combo box";
    typeKeys(server.host() + "/typed");
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_EQ(tabCount(), 1);
    EXPECT_EQ(tab(0)->TagString, "http://" + server.host() + "/typed");

    Quillon1->Edit1->clearEditText();
    typeKeys("http://" + server.host() + "/ty");
    QCompleter* completer = Quillon1->Edit1->completer();
    ASSERT_TRUE(waitUntil([&] { return completer->popup()->isVisible(); }));
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_EQ(tabCount(), 2) << "the first Return opens the page";
    EXPECT_EQ(tab(1)->TagString, "http://" + server.host() + "/ty");
    EXPECT_EQ(Quillon1->Edit1->count(), 2);

    QTest::mouseDClick(Quillon1->Edit1->lineEdit(), Qt::LeftButton);
    EXPECT_EQ(Quillon1->Edit1->currentText(), "");
    EXPECT_EQ(tabCount(), 2);
}

TEST_F(TabsTest, OpenButtonOpensTheChosenFileAndCancelOpensNothing) {
    dialogs.fileChoices.enqueue("");
    Quillon1->OpenBtn->click();
    EXPECT_EQ(tabCount(), 0);

    const QString path = writePage("chosen page.htm", "Chosen");
    dialogs.fileChoices.enqueue(path);
    Quillon1->OpenBtn->click();
    ASSERT_EQ(tabCount(), 1);
    EXPECT_EQ(tab(0)->TagString, "File:" + path);
    EXPECT_TRUE(waitUntil([&] { return engineViewOf(tab(0)->view())->title() == "Chosen"; }));
}

TEST_F(TabsTest, SourceButtonShowsTheSourceWindowWithThePlainAddress) {
    Quillon1->SourceBtn->click();
    EXPECT_FALSE(app->sourceWindow().isVisible());

    const QString address = "http://" + server.host() + "/x[*]/a&b/<i>";
    go(address);
    EXPECT_EQ(tabTexts(), QStringList{"  " + server.host() + "/x[*]/a&&b  "});
    Quillon1->SourceBtn->click();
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
    QPointer<WebView> view = Quillon1->WkWebBrowser[1];
    QSignalSpy leftTab(view.data(), &WebView::leftTab);

    Quillon1->close();
    EXPECT_EQ(tabCount(), 0);
    EXPECT_EQ(leftTab.count(), 1);
    ASSERT_TRUE(view);
    emit view->navigateComplete(true);
    EXPECT_EQ(historyRows(), 1);
    destroyApp();
    EXPECT_FALSE(view);
}

class StartPagesTest : public quillon::testing::AppFixture {
protected:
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
    for (int i = 0; i < Quillon1->TabControl2->count(); ++i) {
        opened << qobject_cast<BrowserTab*>(Quillon1->TabControl2->widget(i))->TagString;
    }
    EXPECT_EQ(opened, QStringList({"http://" + page, "http://" + page}));
}

TEST_F(StartPagesTest, StartPagesStayClosedWhenTheOptionIsOff) {
    writeOptions(false, {server.host() + "/start"});
    startApp();
    EXPECT_EQ(Quillon1->TabControl2->count(), 0);
    EXPECT_FALSE(Quillon1->Image3->isVisible());
}

}  // namespace
