// Building the history tree from 100 000 records: a rebuild from the store (date order) and
// after a deletion (the Delete key: question, removal, save, rebuild in date order).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "app/application.h"
#include "bench/support/bench_main.h"
#include "bench/support/fixed_answers.h"
#include "bench/support/table_filling.h"
#include "mainwindow/history_store.h"
#include "mainwindow/main_window.h"
#include "platform/dialogs/dialog_service.h"
#include "tables/schemas.h"
#include "tables/table.h"

namespace {

// Used both to fill the file and to know when the store has read it all.
constexpr int kRecords = 100000;

// 100 000 records over 120 days, a day's records not all adjacent in the file.
void writeHistory(const QString& path) {
    quillon::bench::fillTable(quillon::schemas::history(), path, kRecords,
                              [](quillon::Table& history, int i) {
                                  history.setField(1, QString("Page %1").arg(i));
                                  history.setField(2, QString("http://127.0.0.1/page/%1").arg(i));
                                  // Record i falls on day i / 800, pushed three days on for every
                                  // seventh record, wrapped at 120; e.g. record 7 lands on day 3
                                  // while records 6 and 8 stay on day 0, and records from 96 000
                                  // wrap back to days 0 to 4.
                                  const int day = (i / 800 + (i % 7 == 0 ? 3 : 0)) % 120;
                                  // Day 30 becomes month 02, day 03; the third part is i % 86400
                                  // padded to six digits, e.g. record 24 000 gives 024000.
                                  history.setField(3, QString("2026%1%2%3")
                                                          .arg(1 + day / 28, 2, 10, QChar('0'))
                                                          .arg(1 + day % 28, 2, 10, QChar('0'))
                                                          .arg(i % 86400, 6, 10, QChar('0')));
                              });
}

struct Program {
    QTemporaryDir folder;
    // Member initialisers run before the constructor body, so this holds the directory from before
    // the change below.
    QString previous = QDir::currentPath();
    std::unique_ptr<quillon::Application> app;

    Program() {
        writeHistory(folder.filePath("History.cds"));
        // Changed after History.cds is written, so the Application built next runs in this folder.
        QDir::setCurrent(folder.path());
        app = std::make_unique<quillon::Application>();
        app->showMainWindow();
        if (!QTest::qWaitForWindowExposed(&app->mainWindow()))
            qFatal("the main window was not shown");
        // The history is read right after the first painting: measure the filled tree.
        const bool filled = QTest::qWaitFor(
            [this] {
                // Both conditions are needed: the store must hold all 100 000 records and the tree
                // must show rows.
                return app->historyStore().count() == kRecords &&
                       historyTree()->model()->rowCount() > 0;
            },
            60000);
        // qFatal ends the whole program, so no benchmark runs on a half-read history.
        if (!filled) qFatal("the history was not read");
    }
    // Looked up by object name on every call; null if no such tree exists.
    QTreeView* historyTree() const { return app->mainWindow().findChild<QTreeView*>("TreeView2"); }
    ~Program() {
        // The Application goes first, then the old directory is restored; the temporary folder,
        // the first member, is removed last.
        app.reset();
        QDir::setCurrent(previous);
    }
};

void BM_HistoryTreeRebuild(benchmark::State& state) {
    Program program;
    // Each iteration rebuilds the full tree from the store; the counter reports the top-level rows
    // after the last rebuild.
    for (auto _ : state) program.app->mainWindow().loadHistory();
    state.counters["items"] = program.historyTree()->model()->rowCount();
}

void BM_HistoryTreeAfterDeletion(benchmark::State& state) {
    Program program;
    // Yes to every question, so that each Delete goes ahead.
    quillon::bench::FixedAnswers yes(quillon::DialogService::Answer::Yes);
    // The tree and model are fetched once; their indexes are taken again on every iteration, since
    // each deletion rebuilds the tree.
    QTreeView* tree = program.historyTree();
    const QAbstractItemModel* model = tree->model();
    for (auto _ : state) {
        state.PauseTiming();
        // Picks the middle top-level node each time, e.g. row 60 of 120, and selects its first
        // child; this setup runs outside the timing.
        const QModelIndex dateNode = model->index(model->rowCount() / 2, 0);
        tree->setCurrentIndex(model->index(0, 0, dateNode));
        state.ResumeTiming();
        QTest::keyClick(tree, Qt::Key_Delete);
    }
    // How many records remain after the five deletions.
    state.counters["records"] = program.app->historyStore().count();
}

BENCHMARK(BM_HistoryTreeRebuild)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_HistoryTreeAfterDeletion)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return quillon::bench::runWithWindows(argc, argv); }
