// The window shows first; the history and the lists tree are filled right after its first
// painting, the history tree still in the file's own order, and the tables hold what they held.
#include <QCoreApplication>
#include <QTest>
#include <QTreeView>

#include "app/windows.h"
#include "collections/bookmark_store.h"
#include "mainwindow/history_store.h"
#include "platform/tiles/tile_list.h"
#include "tables/schemas.h"
#include "tests/support/app_fixture.h"
#include "tests/support/stored_rows.h"

namespace quillon::testing {
namespace {

using FirstShowingTest = AppFixture;

// The first word of each top-level node's text.
QStringList topLevelTexts(const QTreeView* tree) {
    QStringList texts;
    const QAbstractItemModel* model = tree->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, 0).data().toString().simplified().section(' ', 0, 0);
    return texts;
}

TEST_F(FirstShowingTest, PanelsAreFilledRightAfterTheFirstPaintingInTheStoredOrder) {
    // Stored out of time order: the tree follows the file, the table its key order.
    writeRows(schemas::history(), dataPath("History.cds"),
              {{"Later", "http://127.0.0.1/later", "20260302090000"},
               {"Earlier", "http://127.0.0.1/earlier", "20260301090000"}});
    writeRows(schemas::listDefs(), dataPath("ListDefs.cds"), {{"Reading", "Things to read"}});
    const QByteArray historyBefore = fileBytes("History.cds");

    app = std::make_unique<Application>();
    app->showMainWindow();
    EXPECT_EQ(mainWindow().historyTree()->model()->rowCount(), 0) << "not before the window shows";
    EXPECT_EQ(mainWindow().listsTree()->model()->rowCount(), 0);
    EXPECT_FALSE(app->otherWindowsMade())
        << "the windows the first showing does not need come after it";

    ASSERT_TRUE(QTest::qWaitForWindowExposed(&app->mainWindow()));
    QCoreApplication::processEvents();
    EXPECT_TRUE(app->otherWindowsMade());
    // The history and the lists are read on workers meanwhile.
    ASSERT_TRUE(QTest::qWaitFor([] { return mainWindow().listsTree()->model()->rowCount() > 0; }));
    EXPECT_EQ(topLevelTexts(mainWindow().listsTree()), QStringList{"Reading"});
    ASSERT_TRUE(
        QTest::qWaitFor([] { return mainWindow().historyTree()->model()->rowCount() > 0; }));
    EXPECT_EQ(topLevelTexts(mainWindow().historyTree()), QStringList({"03/02/2026", "03/01/2026"}));
    EXPECT_EQ(app->historyStore().visits().first().name, "Earlier") << "key order kept";

    stopApp();
    EXPECT_EQ(fileBytes("History.cds"), historyBefore) << "the unchanged history is not rewritten";
}

// The first showing needs only the bookmarks outside every folder: when there are none, the
// bookmarks are read after the first painting; when there are, they are tiles from the start.
TEST_F(FirstShowingTest, BookmarksInsideFoldersAreReadAfterTheFirstPainting) {
    writeRows(schemas::favFolders(), dataPath("FavFolders.cds"), {{"", "Work"}});
    for (const bool topLevel : {false, true}) {
        SCOPED_TRACE(topLevel ? "a top-level bookmark" : "bookmarks in folders only");
        QList<QStringList> bookmarks = {{"", "Work", "Tracker", "http://127.0.0.1/tracker"}};
        if (topLevel) bookmarks << QStringList{"", "", "News", "http://127.0.0.1/news"};
        writeRows(schemas::favDetl(), dataPath("FavDetl.cds"), bookmarks);
        const QByteArray stored = fileBytes("FavDetl.cds");

        app = std::make_unique<Application>();
        app->showMainWindow();
        EXPECT_EQ(app->bookmarkStore().bookmarksTable().active(), topLevel);
        ASSERT_EQ(mainWindow().tiles()->count(), topLevel ? 2 : 1);
        EXPECT_EQ(mainWindow().tiles()->tile(0).caption, "Work");
        if (topLevel) {
            EXPECT_EQ(mainWindow().tiles()->tile(1).caption, "http://127.0.0.1/news");
        }

        ASSERT_TRUE(QTest::qWaitForWindowExposed(&app->mainWindow()));
        QCoreApplication::processEvents();
        ASSERT_TRUE(app->bookmarkStore().bookmarksTable().active());
        EXPECT_EQ(app->bookmarkStore().bookmarksTable().recordCount(), bookmarks.size());
        EXPECT_EQ(mainWindow().tiles()->count(), topLevel ? 2 : 1) << "no tile comes late";
        TileList* tiles = mainWindow().tiles();
        const QModelIndex first = tiles->model()->index(0, 0);
        QTest::mouseClick(tiles->viewport(), Qt::LeftButton, {}, tiles->visualRect(first).center());
        ASSERT_EQ(mainWindow().tiles()->count(), 2) << "the up tile and the folder's bookmark";
        EXPECT_EQ(mainWindow().tiles()->tile(1).caption, "http://127.0.0.1/tracker");

        stopApp();
        EXPECT_EQ(fileBytes("FavDetl.cds"), stored);
    }
}

// Closed before the panels were filled, the program writes the same files as ever.
TEST_F(FirstShowingTest, ClosingBeforeThePanelsStillWritesTheHistory) {
    app = std::make_unique<Application>();
    app->showMainWindow();
    mainWindow().window().close();
    destroyApp();
    EXPECT_TRUE(QFileInfo::exists(dataPath("History.cds")));
}

}  // namespace
}  // namespace quillon::testing
