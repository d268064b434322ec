/*
 * Tests the browser's visit history end to end: how a visit time becomes a digit stamp and a shown
 * date, how the history model keeps pages under date nodes, and how the main window's tree is
 * built from History.cds, deleted from with the Delete key, extended by completed loads and used
 * to open pages. The fixture tests write History.cds through a Table before startApp, so the
 * window reads it on start, then compare the tree's labels and the file's rows afterwards. Each
 * confirmation the tree asks for is answered from the fixture's queue of dialog answers, and every
 * question shown is kept in its warnings list.
 */
#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTcpServer>
#include <QTest>
#include <QTreeView>

#include "mainwindow/history_model.h"
#include "mainwindow/history_store.h"
#include "mainwindow/main_window.h"
#include "platform/web/web_view.h"
#include "tables/schemas.h"
#include "tables/table.h"
#include "tests/support/app_fixture.h"
#include "tests/support/wait_until.h"

using Answer = quillon::DialogService::Answer;
using quillon::testing::waitUntil;
namespace role = quillon::history;

namespace {

// One record to write into History.cds; the stamp is a QVariant so a test can store a null value
// as well as an empty or short text.
struct Row {
    QString name;
    QString url;
    QVariant stamp;
};

// The year is written without padding and every later part with two digits, and milliseconds are
// dropped, not rounded: 09:07:04.999 gives "090704", and year 999 gives the 13-character
// "9990102030405" instead of 14 digits.
TEST(HistoryStamps, FlopDateWritesPlainYearAndTwoDigitParts) {
    const struct {
        QDateTime when;
        QString stamp;
    } cases[] = {
        {QDateTime(QDate(2016, 3, 5), QTime(9, 7, 4, 999)), "20160305090704"},
        {QDateTime(QDate(2026, 12, 31), QTime(0, 0, 0)), "20261231000000"},
        {QDateTime(QDate(2026, 10, 10), QTime(23, 59, 59)), "20261010235959"},
        {QDateTime(QDate(999, 1, 2), QTime(3, 4, 5)), "9990102030405"},
    };
    for (const auto& c : cases) EXPECT_EQ(MainWindow::historyStamp(c.when), c.stamp);
}

// A date node keeps its pages' names and addresses in one text: each page reads back its own,
// empty and null ones included, after a reset as after an added page.
TEST(HistoryModelPages, EveryPageReadsBackItsOwnNameAndAddress) {
    using quillon::history::HistoryModel;
    // Distinct ids let each node's TagRole show which page it holds; the list mixes a null name,
    // an empty name and address, non-ASCII text and a null address.
    const QList<HistoryModel::Page> pages = {
        {1, "First", "http://127.0.0.1/1"},
        {2, QString(), "http://127.0.0.1/null-name"},
        {3, "", ""},
        {4, QString::fromUtf8("Grüße €"), QString()},
        {5, "Last", "http://127.0.0.1/5"},
    };
    // The tester checks the model against the item-model rules through the reset and both appends.
    HistoryModel model;
    QAbstractItemModelTester tester(&model);
    // The first three pages enter through a Day given to reset; the fourth is appended to that
    // existing day and the fifth to a date not yet present, which adds a second date row.
    HistoryModel::Day day("20260101");
    for (int i = 0; i < 3; ++i) day.addPage(pages[i]);
    model.reset({day});
    model.appendPage("20260101", pages[3]);
    model.appendPage("20260102", pages[4]);
    // Where each page must end up: pages 0 to 3 are rows 0 to 3 of the first date node, and page 4
    // is row 0 of the second.
    const QModelIndex days[] = {model.index(0, 0), model.index(0, 0), model.index(0, 0),
                                model.index(0, 0), model.index(1, 0)};
    const int rows[] = {0, 1, 2, 3, 0};
    for (int i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        const QModelIndex node = model.index(rows[i], 0, days[i]);
        EXPECT_EQ(node.data(role::TagRole).toInt(), pages[i].id);
        const QString name = node.data(role::StyleNameRole).toString();
        const QString url = node.data(role::TagStringRole).toString();
        EXPECT_EQ(name, pages[i].urlName);
        // QString equality treats null and empty as equal, so nullness is compared on its own.
        EXPECT_EQ(name.isNull(), pages[i].urlName.isNull());
        EXPECT_EQ(url, pages[i].url);
        EXPECT_EQ(url.isNull(), pages[i].url.isNull());
    }
}

// The stamp is read by position as year, month and day and rearranged to MM/DD/YYYY; digits past
// the eighth are ignored, and parts the text is too short for stay empty, so "2016" gives "//2016"
// and "" gives "//".
TEST(HistoryStamps, FormatDateShowsMonthDayYearOfWhatIsThere) {
    EXPECT_EQ(MainWindow::shownDate("20160305090704"), "03/05/2016");
    EXPECT_EQ(MainWindow::shownDate("20160305"), "03/05/2016");
    EXPECT_EQ(MainWindow::shownDate("2016"), "//2016");
    EXPECT_EQ(MainWindow::shownDate(""), "//");
}

// Fixture for the main window's history tree: prepares History.cds before the app starts, reads it
// back afterwards and drives the tree's selection and keys.
class HistoryTest : public quillon::testing::AppFixture {
protected:
    // Fields 1, 2 and 3 get name, address and stamp, and field 0 is not set here; each row is
    // posted on its own and the table closed, so the file is complete before startApp opens it.
    void writeHistory(const QList<Row>& rows) {
        quillon::Table history(quillon::schemas::history());
        history.setFileName(dataPath("History.cds"));
        history.createDataSet();
        for (const Row& row : rows) {
            history.append();
            history.setField(1, row.name);
            history.setField(2, row.url);
            history.setField(3, row.stamp);
            history.post();
        }
        history.close();
    }

    // The rows of History.cds as stored on disk: "name | url".
    QStringList storedRows() {
        QStringList rows;
        // No file yields an empty list rather than an attempt to open it.
        if (!QFile::exists(dataPath("History.cds"))) return rows;
        quillon::Table history(quillon::schemas::history());
        history.setFileName(dataPath("History.cds"));
        history.open();
        // Rows come in file order, so comparisons also check the order in which rows are stored.
        for (history.first(); !history.eof(); history.next()) {
            rows << history.field(1).toString() + " | " + history.field(2).toString();
        }
        history.close();
        return rows;
    }

    // Every label of the tree, page labels after their date label and marked with ">".
    QStringList treeLabels() {
        // Walks only two levels, date nodes at the top and their pages below, in model order.
        QStringList labels;
        for (int day = 0; day < model()->rowCount(); ++day) {
            const QModelIndex dateNode = date(day);
            labels << dateNode.data().toString();
            for (int page = 0; page < model()->rowCount(dateNode); ++page) {
                labels << ">" + model()->index(page, 0, dateNode).data().toString();
            }
        }
        return labels;
    }

    QTreeView* tree() { return mainWindow().historyTree(); }
    QAbstractItemModel* model() { return tree()->model(); }
    QModelIndex date(int day) { return model()->index(day, 0); }
    // A page is addressed by its date row and its row within that date.
    QModelIndex page(int day, int index) { return model()->index(index, 0, date(day)); }
    // Adds the node with Select, keeping whatever was selected before and leaving the current
    // index where it was.
    void select(const QModelIndex& node) {
        tree()->selectionModel()->select(node, QItemSelectionModel::Select);
    }
    // Makes the node current and adds it to the selection, as a Ctrl+click does.
    void addCurrent(const QModelIndex& node) {
        tree()->selectionModel()->setCurrentIndex(node, QItemSelectionModel::Select);
    }
    // QIcon has no equality, so icons are compared as 32-pixel images rendered from them.
    static QImage picture(const QModelIndex& node) {
        return node.data(Qt::DecorationRole).value<QIcon>().pixmap(32).toImage();
    }

    // The key goes straight to the tree widget, which acts on its current index and selection.
    void pressDelete() { QTest::keyClick(tree(), Qt::Key_Delete); }

    // The question names one address only, the current page's, even when more pages are selected.
    static QString question(const QString& url) {
        return "Do you want to Delete - " + url + " from History and others Selected ?";
    }

    // The dates run 03/02, 03/01, 03/02, out of order, and B's stamp carries spaces on both sides;
    // B's date node is tagged "20260301" without them.
    const QList<Row> threeRows = {{"A", "http://127.0.0.1/a", "20260302101010"},
                                  {"B", "http://127.0.0.1/b", " 20260301090000 "},
                                  {"C", "http://127.0.0.1/c", "20260302080000"}};
};

// Loading keeps the file's order, so A and C get separate date nodes for the same day; after a
// deletion the tree is built again by day, the earlier day first.
TEST_F(HistoryTest, StartUpFollowsTheFileOrderAndADeletionGroupsByDay) {
    writeHistory(threeRows);
    startApp();
    // Date labels carry six leading spaces and page labels seven, after the ">" that treeLabels
    // adds; a page label is "name - address".
    const QString d = QString(6, u' ');
    const QString p = ">" + QString(7, u' ');
    EXPECT_EQ(treeLabels(), QStringList({d + "03/02/2026", p + "A - http://127.0.0.1/a",
                                         d + "03/01/2026", p + "B - http://127.0.0.1/b",
                                         d + "03/02/2026", p + "C - http://127.0.0.1/c"}));
    // Stops the test at once when the model breaks a rule of item models, now or on a rebuild.
    QAbstractItemModelTester modelRules(model(),
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The second date node is B's, tagged with the first eight digits of its trimmed stamp.
    const QModelIndex dateNode = date(1);
    EXPECT_EQ(dateNode.data(role::TagStringRole).toString(), "20260301");
    // Every date node starts collapsed.
    for (int day = 0; day < model()->rowCount(); ++day) EXPECT_FALSE(tree()->isExpanded(date(day)));
    const QModelIndex pageNode = page(1, 0);
    EXPECT_EQ(pageNode.data(role::TagStringRole).toString(), "http://127.0.0.1/b");
    EXPECT_EQ(pageNode.data(role::StyleNameRole).toString(), "B");
    // B is the second row of the file, and its page node is tagged 2.
    EXPECT_EQ(pageNode.data(role::TagRole).toInt(), 2);
    EXPECT_EQ(pageNode.parent(), dateNode);
    EXPECT_EQ(picture(dateNode), MainWindow::calendarPicture().toImage());
    EXPECT_EQ(picture(pageNode), MainWindow::ballPicture().toImage());
    // Rows are drawn 30 pixels high.
    EXPECT_EQ(tree()->visualRect(dateNode).height(), 30);

    // C is the only page under the third date node; the queued Yes confirms its deletion.
    tree()->setCurrentIndex(page(2, 0));
    dialogs.answers.enqueue(Answer::Yes);
    pressDelete();
    EXPECT_EQ(dialogs.warnings, QStringList{question("http://127.0.0.1/c")});
    EXPECT_EQ(treeLabels(), QStringList({d + "03/01/2026", p + "B - http://127.0.0.1/b",
                                         d + "03/02/2026", p + "A - http://127.0.0.1/a"}));
    // The file keeps A and B in their stored order, although the tree now lists B first.
    EXPECT_EQ(storedRows(), QStringList({"A | http://127.0.0.1/a", "B | http://127.0.0.1/b"}));
}

TEST_F(HistoryTest, DeleteAskedNoOrOnADateNodeKeepsEverything) {
    writeHistory(threeRows);
    startApp();
    const QStringList before = treeLabels();

    // A is current and No is answered, so nothing is deleted.
    tree()->setCurrentIndex(page(0, 0));
    dialogs.answers.enqueue(Answer::No);
    pressDelete();
    EXPECT_EQ(dialogs.warnings, QStringList{question("http://127.0.0.1/a")});

    // A page is selected but a date node is made current; the Delete key then asks nothing and
    // deletes nothing, the selected page included.
    select(page(1, 0));
    addCurrent(date(2));
    pressDelete();
    EXPECT_EQ(dialogs.warnings.size(), 1) << "a date node asks nothing";

    EXPECT_EQ(treeLabels(), before);
    // All three rows stay in the file.
    EXPECT_EQ(storedRows().size(), 3);
}

// A of the first day and C of the third are selected with C current; one question naming C deletes
// both, which leaves one date node and one page, two labels.
TEST_F(HistoryTest, OneQuestionDeletesEverySelectedPageAcrossDays) {
    writeHistory(threeRows);
    startApp();
    select(page(0, 0));
    addCurrent(page(2, 0));
    dialogs.answers.enqueue(Answer::Yes);
    pressDelete();
    EXPECT_EQ(dialogs.warnings, QStringList{question("http://127.0.0.1/c")});
    EXPECT_EQ(storedRows(), QStringList{"B | http://127.0.0.1/b"});
    EXPECT_EQ(treeLabels().size(), 2);
}

// Null and empty stamps share one "//" node, "2026" gets a "//2026" node, and an empty name leaves
// the label starting with " - ".
TEST_F(HistoryTest, RecordsWithoutATimeStampStillGetATree) {
    writeHistory({{"", "http://127.0.0.1/null", QVariant()},
                  {"E", "http://127.0.0.1/empty", ""},
                  {"S", "http://127.0.0.1/short", "2026"},
                  {"F", "http://127.0.0.1/full", "20260101000000"}});
    startApp();
    const QString d = QString(6, u' ');
    const QString p = ">" + QString(7, u' ');
    EXPECT_EQ(treeLabels(), QStringList({d + "//", p + " - http://127.0.0.1/null",
                                         p + "E - http://127.0.0.1/empty", d + "//2026",
                                         p + "S - http://127.0.0.1/short", d + "01/01/2026",
                                         p + "F - http://127.0.0.1/full"}));

    // F is the only page of the third node, 01/01/2026, so deleting it removes that node as well:
    // seven labels become five and four rows three.
    tree()->setCurrentIndex(page(2, 0));
    dialogs.answers.enqueue(Answer::Yes);
    pressDelete();
    EXPECT_EQ(treeLabels().size(), 5);
    EXPECT_EQ(storedRows().size(), 3);
}

TEST_F(HistoryTest, CompletedLoadsAreStoredAndShownAtOnceAndAfterARestart) {
    startApp();
    EXPECT_EQ(model()->rowCount(), 0);
    // The page is a file in the data folder, and its title gives the stored name.
    const QString pageFile = writeDataFile("page.htm", "<html><title>Stored</title></html>");
    // Today's label is computed through the same two functions the window uses, so the expectation
    // holds on any day.
    const QString today =
        MainWindow::shownDate(MainWindow::historyStamp(QDateTime::currentDateTime()));

    mainWindow().addressBox()->setEditText("File:" + pageFile);
    mainWindow().button("GoBtn")->click();
    const QString stored = "Stored | File:" + pageFile;
    // The load completes later, so the file is polled until it holds exactly that row.
    ASSERT_TRUE(waitUntil([&] { return storedRows() == QStringList{stored}; }));
    ASSERT_EQ(model()->rowCount(), 1) << "the tree shows the load at once";
    EXPECT_EQ(date(0).data().toString(), QString(6, u' ') + today);
    EXPECT_EQ(page(0, 0).data(role::StyleNameRole).toString(), "Stored");

    // Listening and closing again yields a local port where nothing listens, so the load is
    // refused.
    QTcpServer closedPort;
    ASSERT_TRUE(closedPort.listen(QHostAddress::LocalHost));
    const QString refused = QString("http://127.0.0.1:%1/").arg(closedPort.serverPort());
    closedPort.close();
    mainWindow().addressBox()->setEditText(refused);
    mainWindow().button("GoBtn")->click();
    // Waits up to 20 seconds for navigateComplete on the view in slot 2; its first argument is
    // false for the failed load.
    QSignalSpy finished(mainWindow().viewInSlot(2), &quillon::WebView::navigateComplete);
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_FALSE(finished.first().first().toBool());
    EXPECT_EQ(storedRows(), QStringList{stored}) << "a failed load adds no row";

    // A restart builds the tree from the file alone, which still holds the one load under today.
    stopApp();
    startApp();
    ASSERT_EQ(model()->rowCount(), 1);
    EXPECT_EQ(date(0).data().toString(), QString(6, u' ') + today);
    EXPECT_EQ(page(0, 0).data(role::TagStringRole).toString(), "File:" + pageFile);
}

// Each visit of the session goes last, under today's date node, which is made once; the nodes
// the user opened stay open, and a shown visit can be deleted at once.
TEST_F(HistoryTest, VisitsOfTheSessionFollowUnderTodayWithoutARestart) {
    writeHistory(threeRows);
    startApp();
    QAbstractItemModelTester modelRules(model(),
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The user opens the third date node, to check that appending visits keeps it open.
    tree()->expand(date(2));
    const QString today =
        MainWindow::shownDate(MainWindow::historyStamp(QDateTime::currentDateTime()));
    const QString d = QString(6, u' ');
    const QString p = ">" + QString(7, u' ');

    // Visits are recorded through the store directly, without loading a page.
    app->historyStore().recordVisit("First", "http://127.0.0.1/first");
    app->historyStore().recordVisit("Second", "http://127.0.0.1/second");
    // The first six labels are the three rows from the file; a new date node for today follows,
    // with both visits under it in order.
    EXPECT_EQ(treeLabels().mid(6), QStringList({d + today, p + "First - http://127.0.0.1/first",
                                                p + "Second - http://127.0.0.1/second"}));
    EXPECT_TRUE(tree()->isExpanded(date(2)));
    // The new node starts collapsed.
    EXPECT_FALSE(tree()->isExpanded(date(3)));

    // The fourth date node's first page is "First"; deleting it leaves the file's other rows
    // untouched.
    tree()->setCurrentIndex(page(3, 0));
    dialogs.answers.enqueue(Answer::Yes);
    pressDelete();
    EXPECT_EQ(dialogs.warnings, QStringList{question("http://127.0.0.1/first")});
    EXPECT_EQ(storedRows(),
              QStringList({"A | http://127.0.0.1/a", "B | http://127.0.0.1/b",
                           "C | http://127.0.0.1/c", "Second | http://127.0.0.1/second"}));
}

// The whole scenario runs twice on a fresh app, once by mouse and once by Return, and destroyApp
// ends each pass.
TEST_F(HistoryTest, DoubleClickOrReturnOpensAPageUnderItsOwnName) {
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Return" : "double-click");
        writeHistory({{"Named", "http://127.0.0.1:1/named", "20260101000000"}});
        startApp();
        // Brings the left panel's page that holds the tree to the front, so the tree is visible
        // and its rows have real positions.
        mainWindow().leftPanel()->setCurrentWidget(mainWindow().leftPage("TabItem4"));
        // scrollTo and the current index come first so visualRect gives a point on screen; the
        // mouse path clicks once before the double-click, as a user's double-click does.
        auto open = [this, byKey](const QModelIndex& node) {
            tree()->scrollTo(node);
            tree()->setCurrentIndex(node);
            const QPoint centre = tree()->visualRect(node).center();
            if (byKey) {
                // The tree gets focus before Return is sent to it.
                tree()->setFocus();
                QTest::keyClick(tree(), Qt::Key_Return);
                return;
            }
            QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, centre);
            QTest::mouseDClick(tree()->viewport(), Qt::LeftButton, {}, centre);
        };
        open(date(0));
        EXPECT_EQ(mainWindow().browserTabs()->count(), 0) << "a date node opens nothing";

        // Expanding makes the page row visible so its rectangle can be clicked.
        tree()->expandAll();
        open(page(0, 0));
        ASSERT_EQ(mainWindow().browserTabs()->count(), 1);
        // The new tab shows the stored name and address.
        EXPECT_EQ(mainWindow().window().shownPage().name, "Named");
        EXPECT_EQ(mainWindow().window().shownPage().address, "http://127.0.0.1:1/named");

        open(page(0, 0));
        EXPECT_EQ(mainWindow().browserTabs()->count(), 1) << "an open address opens no second tab";
        destroyApp();
    }
}

}  // namespace
