/*
 * Checks that each completed load stores one History.cds row with the title and address its view
 * shows, whatever started it: a typed address, a link click, Prior and Next, a redirect, a page
 * without a title or a view in a hidden tab. A local SiteServer serves the pages set up in SetUp,
 * storedRows reads the file back as "name | address", and each step waits until its row appears
 * before checking the whole list. A second test gives Options.cds three start pages and expects a
 * row and a tab for each.
 */
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <QWebEngineView>
#include <functional>

#include "mainwindow/browser_tab.h"
#include "mainwindow/history_model.h"
#include "mainwindow/main_window.h"
#include "platform/web/engine_web_view.h"
#include "tables/schemas.h"
#include "tests/support/app_fixture.h"
#include "tests/support/qt_printers.h"
#include "tests/support/site_server.h"
#include "tests/support/stored_rows.h"
#include "tests/support/wait_until.h"

namespace quillon::testing {
namespace {

class LoadsTest : public AppFixture {
protected:
    // /start links to /linked for the click step, /old redirects to /new, and /untitled has an
    // empty title.
    void SetUp() override {
        AppFixture::SetUp();
        site.page("/start", "Start", "/linked");
        site.page("/linked", "Linked");
        site.redirect("/old", "/new");
        site.page("/new", "New");
        site.page("/untitled", "");
        site.page("/later", "Later");
    }

    QString at(const QString& path) const { return site.address(path); }

    // History.cds as the file holds it: "name | address".
    QStringList storedRows() const {
        QStringList rows;
        for (const QStringList& row : readRows(schemas::history(), dataPath("History.cds"), 2))
            rows << row.at(0) + " | " + row.at(1);
        return rows;
    }

    static void go(const QString& text) {
        mainWindow().addressBox()->setEditText(text);
        mainWindow().button("GoBtn")->click();
    }

    // A click in the middle of the active tab's page, as the user's mouse gives it.
    static void clickIntoPage() {
        // Input goes to the view's focus proxy, the widget that takes the mouse, at the centre of
        // the page.
        QWebEngineView* page = engineViewOf(mainWindow().activeView());
        ASSERT_TRUE(page && page->focusProxy());
        QTest::mouseClick(page->focusProxy(), Qt::LeftButton, {}, page->rect().center());
    }

    // qobject_cast yields null when the widget at that index is not a BrowserTab.
    static BrowserTab* tab(int index) {
        return qobject_cast<BrowserTab*>(mainWindow().browserTabs()->widget(index));
    }

    SiteServer site;
};

TEST_F(LoadsTest, EachCompletedLoadStoresThePageItsViewShows) {
    startApp();
    // A fixed window size gives the page area a known size for the click in the middle.
    mainWindow().window().resize(1000, 700);
    // Each step acts and names the row it must add; a page with an empty title is stored with its
    // address as the name, and a redirect under the address it ends at.
    const struct Step {
        const char* what;
        std::function<void()> act;
        QString row;
    } steps[] = {
        {"typed", [&] { go(at("/start")); }, "Start | " + at("/start")},
        {"link", [] { clickIntoPage(); }, "Linked | " + at("/linked")},
        {"Prior", [] { mainWindow().button("PriorBtn")->click(); }, "Start | " + at("/start")},
        {"Next", [] { mainWindow().button("NextBtn")->click(); }, "Linked | " + at("/linked")},
        {"redirected", [&] { go(at("/old")); }, "New | " + at("/new")},
        {"untitled", [&] { go(at("/untitled")); }, at("/untitled") + " | " + at("/untitled")},
        // A view driven while its tab is hidden, as a run of a list drives it.
        {"background tab", [&] { mainWindow().viewInSlot(1)->navigate(at("/later")); },
         "Later | " + at("/later")},
    };
    QStringList expected;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        expected << step.row;
        // Waiting for at least as many rows as steps so far, then comparing the whole list,
        // catches a missing row as well as an extra one.
        ASSERT_TRUE(waitUntil([&] { return storedRows().size() >= expected.size(); }));
        EXPECT_EQ(storedRows(), expected);
    }

    // The background step loaded into tab 0, whose openedAddress still holds the address it was
    // first opened with.
    EXPECT_EQ(tab(0)->pageName(), "Later");
    EXPECT_EQ(tab(0)->openedAddress, at("/start")) << "the stored address stays as opened";
    EXPECT_EQ(tab(1)->pageName(), "New");
    EXPECT_EQ(mainWindow().window().shownPage().address, at("/untitled"))
        << "a hidden tab's load is not current";
    EXPECT_EQ(mainWindow().window().shownPage().name, at("/untitled"));
    // Making tab 1 current makes its page the shown one.
    mainWindow().browserTabs()->setCurrentIndex(1);
    EXPECT_EQ(mainWindow().window().shownPage().address, at("/new"));
    EXPECT_EQ(mainWindow().window().shownPage().name, "New");

    // After a restart every stored row is today's, so the tree has one date node whose pages read
    // back in stored order.
    stopApp();
    startApp();
    QAbstractItemModel* tree = mainWindow().historyTree()->model();
    ASSERT_EQ(tree->rowCount(), 1);
    QStringList shown;
    for (int row = 0; row < tree->rowCount(tree->index(0, 0)); ++row) {
        const QModelIndex node = tree->index(row, 0, tree->index(0, 0));
        shown << node.data(history::StyleNameRole).toString() + " | " +
                     node.data(history::TagStringRole).toString();
    }
    EXPECT_EQ(shown, expected) << "after a restart the tree lists exactly those pages";
}

TEST_F(LoadsTest, EveryStartPageStoresItsOwnRow) {
    site.page("/one", "One");
    site.page("/two", "Two");
    site.page("/three", "Three");
    // Options.cds is written before start: fields 3 to 5 hold the three start addresses, and field
    // 19 is set to true.
    Table options(schemas::options());
    options.setFileName(dataPath("Options.cds"));
    options.createDataSet();
    options.append();
    const QString pages[] = {at("/one"), at("/two"), at("/three")};
    for (int i = 0; i < 3; ++i) options.setField(3 + i, pages[i]);
    options.setField(19, true);
    options.post();
    options.close();
    startApp();
    ASSERT_TRUE(waitUntil([&] { return storedRows().size() >= 3; }));
    QStringList rows = storedRows();
    // Sorted, because the three loads may finish in any order.
    rows.sort();
    EXPECT_EQ(rows, QStringList(
                        {"One | " + at("/one"), "Three | " + at("/three"), "Two | " + at("/two")}));
    // Each start page has its own tab, and the last one is the page shown.
    EXPECT_EQ(tab(0)->pageName(), "One");
    EXPECT_EQ(tab(2)->pageName(), "Three");
    EXPECT_EQ(mainWindow().window().shownPage().name, "Three");
}

}  // namespace
}  // namespace quillon::testing
