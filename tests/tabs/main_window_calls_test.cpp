/*
 * Tests of calls that other windows make into the main window, run against an application started
 * by the tabs fixture. They check that each toolbar button shows its window. They also check that
 * list pages open in new tabs, reuse a tab already showing the same address and refuse javascript:
 * addresses. Finally, the selected tile must come back as a favorite. Pages are served by the
 * fixture's local server.
 */
#include <QLabel>
#include <QPushButton>

#include "collections/add_to_dialog.h"
#include "collections/list_editor.h"
#include "mail/engine/mail_window.h"
#include "options/options_dialog.h"
#include "passwords/passwords_window.h"
#include "platform/tiles/tile_list.h"
#include "platform/web/web_view.h"
#include "tables/schemas.h"
#include "tests/support/stored_rows.h"
#include "tests/tabs/tabs_fixture.h"

namespace quillon::testing {
namespace {

using MainWindowCallsTest = TabsFixture;

// Each case pairs a button's object name with a getter for the window that button should show.
TEST_F(MainWindowCallsTest, ToolbarButtonsShowTheWindowsTheyName) {
    const struct {
        const char* button;
        std::function<QWidget&()> window;
    } cases[] = {
        {"ListBtn", [this]() -> QWidget& { return app->listEditor(); }},
        {"AddListBtn", [this]() -> QWidget& { return app->addToDialog(); }},
        {"PasswordBtn", [this]() -> QWidget& { return app->passwordsWindow(); }},
        {"EMailBtn", [this]() -> QWidget& { return app->mailWindow(); }},
        {"OptnBtn", [this]() -> QWidget& { return app->optionsDialog(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Checking that the window is hidden first proves that the press itself made it visible.
        // Closing it afterwards leaves the next case a clean start.
        ASSERT_FALSE(c.window().isVisible());
        mainWindow().press(c.button);
        EXPECT_TRUE(c.window().isVisible());
        c.window().close();
    }
}

TEST_F(MainWindowCallsTest, AListPageOpensInANewTabUnlessItWouldRunScript) {
    QLabel runnerStatus;
    // The refusal text goes to the label passed in, not to the main window's status. No tab is
    // created and the returned pointer is null.
    const QPointer<WebView> refused =
        mainWindow().window().openListPage("javascript:x", &runnerStatus);
    EXPECT_FALSE(refused);
    EXPECT_EQ(runnerStatus.text(), "Refused to open a javascript: address");
    EXPECT_TRUE(mainWindow().status().isEmpty()) << "the caller's status line says so";
    EXPECT_EQ(mainWindow().tabCount(), 0);

    // QPointer reads as null if its view is deleted, so a vanished tab fails the checks instead of
    // dangling.
    QList<QPointer<WebView>> views;
    for (const char* page : {"/first", "/second"}) {
        const QString address = "http://" + server.host() + page;
        views << mainWindow().window().openListPage(address, &runnerStatus);
        ASSERT_TRUE(views.last()) << page;
        EXPECT_EQ(views.last(), mainWindow().activeView()) << page;
        EXPECT_EQ(mainWindow().window().shownPage().address, address);
    }
    EXPECT_NE(views[0], views[1]);

    // Opening an address that is already shown returns that tab's view and adds no third tab.
    const QPointer<WebView> again =
        mainWindow().window().openListPage("http://" + server.host() + "/first", &runnerStatus);
    EXPECT_EQ(again, views[0]) << "an address open already goes on in its tab";
    EXPECT_EQ(mainWindow().tabCount(), 2);
}

TEST_F(MainWindowCallsTest, TheSelectedTileIsItsFavoriteAndNoneWithoutASelection) {
    // The app is stopped so the favorites tables can be written before it starts and loads them.
    // One folder row and one bookmark row give two tiles, the folder first.
    stopApp();
    writeRows(schemas::favFolders(), dataPath("FavFolders.cds"), {{"", "Work"}});
    writeRows(schemas::favDetl(), dataPath("FavDetl.cds"),
              {{"", "", "News", "http://127.0.0.1/news"}});
    startApp();
    TileList* tiles = mainWindow().tiles();
    ASSERT_EQ(tiles->count(), 2);
    // With nothing selected the result is an empty optional.
    EXPECT_FALSE(mainWindow().window().selectedTile());

    tiles->setSelectedIndex(0);
    std::optional<Favorite> chosen = mainWindow().window().selectedTile();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->kind, TileKind::Folder);
    EXPECT_EQ(chosen->folder, "Work");

    tiles->setSelectedIndex(1);
    chosen = mainWindow().window().selectedTile();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->kind, TileKind::Bookmark);
    EXPECT_EQ(chosen->url, "http://127.0.0.1/news");
}

}  // namespace
}  // namespace quillon::testing
