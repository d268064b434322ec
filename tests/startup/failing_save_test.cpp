// A history save that keeps failing while pages load: one error box, shown after the load
// handler, the program going on, and every record written once the file can be written again.
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "app/error_reports.h"
#include "mainwindow/history_store.h"
#include "tables/opener.h"
#include "tables/schemas.h"
#include "tests/support/app_fixture.h"
#include "tests/support/stored_rows.h"

namespace quillon::testing {
namespace {

// While its box is open the user goes on browsing: more loads, more failing saves.
class BrowsingDuringTheBox : public ScriptedDialogs {
public:
    void showError(QWidget* parent, const QString& text) override {
        ScriptedDialogs::showError(parent, text);
        for (int i = 0; i < 5; ++i) loadCompleted();
        QCoreApplication::processEvents();
    }

    // What the web view's load handler does.
    static void loadCompleted() {
        guarded([] { history->recordVisit("Page", "http://127.0.0.1/page"); });
    }
    static inline history::HistoryStore* history = nullptr;
};

class FailingSaveTest : public AppFixture {
protected:
    QString historyFile() const { return QDir::cleanPath(dataPath("History.cds")); }
    int storedRecords() const { return int(readRows(schemas::history(), historyFile(), 2).size()); }
    // A folder in the file's place makes every write of it fail.
    void blockHistory() {
        QFile::remove(historyFile());
        ASSERT_TRUE(QDir(dataFolder.path()).mkdir("History.cds"));
    }
    void unblockHistory() { ASSERT_TRUE(QDir(dataFolder.path()).rmdir("History.cds")); }
};

TEST_F(FailingSaveTest, AStreamOfFailingSavesGivesOneErrorAndNothingIsLost) {
    BrowsingDuringTheBox browsing;  // installed over the fixture's dialogs
    startApp();
    BrowsingDuringTheBox::history = &app->historyStore();
    blockHistory();
    const int before = ErrorReports::instance().failures(historyFile());

    for (int i = 0; i < 20; ++i) BrowsingDuringTheBox::loadCompleted();
    EXPECT_TRUE(browsing.errors.isEmpty()) << "no box inside the load handler";
    QCoreApplication::processEvents();
    ASSERT_EQ(browsing.errors.size(), 1) << browsing.errors.join('\n').toStdString();
    EXPECT_TRUE(browsing.errors[0].contains("History.cds\": is a folder"));
    for (int i = 0; i < 20; ++i) BrowsingDuringTheBox::loadCompleted();
    QCoreApplication::processEvents();
    EXPECT_EQ(browsing.errors.size(), 1) << "the file still fails: counted, not shown again";
    EXPECT_EQ(ErrorReports::instance().failures(historyFile()) - before, 45);
    EXPECT_EQ(app->historyStore().count(), 45);

    unblockHistory();
    BrowsingDuringTheBox::loadCompleted();
    EXPECT_EQ(storedRecords(), 46) << "the next save writes what was kept";

    // After a success a new failure is worth a new box.
    blockHistory();
    BrowsingDuringTheBox::loadCompleted();
    QCoreApplication::processEvents();
    EXPECT_EQ(browsing.errors.size(), 2);
    unblockHistory();
    stopApp();
    EXPECT_EQ(storedRecords(), 52) << "with the five loads made while the second box was open";
}

}  // namespace
}  // namespace quillon::testing
