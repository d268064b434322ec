// Start-up to the first showing of the main window, with an empty data folder and with a large
// one (100 000 history rows, 5 000 bookmarks in 200 folders, 500 lists of 20 addresses).
#include "app/application.h"
#include "app/guarded_application.h"
#include "mainwindow/quillon1.h"
#include "tables/schemas.h"
#include "tables/table.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

void fill(const quillon::TableSchema& schema, const QString& path, int rows,
          const std::function<void(quillon::Table&, int)>& row) {
    quillon::Table table(schema);
    table.setFileName(path);
    table.createDataSet();
    for (int i = 0; i < rows; ++i) {
        table.append();
        row(table, i);
        table.post();
    }
    table.close();
}

void makeLargeDataFolder(const QDir& dir) {
    const QDateTime now = QDateTime::currentDateTime();
    fill(quillon::schemas::history(), dir.filePath("History.cds"), 100000,
         [](quillon::Table& t, int i) {
             t.setField(1, QString("Page %1").arg(i));
             t.setField(2, QString("http://127.0.0.1/page/%1").arg(i));
             t.setField(3, QString("2026%1%2120000").arg(1 + i / 9000, 2, 10, QChar('0'))
                               .arg(1 + (i / 300) % 28, 2, 10, QChar('0')));
         });
    fill(quillon::schemas::favFolders(), dir.filePath("FavFolders.cds"), 200,
         [&now](quillon::Table& t, int i) {
             t.setField(1, i < 20 ? QString() : QString("Folder %1").arg(i % 20));
             t.setField(2, QString("Folder %1").arg(i));
             t.setField(3, now);
         });
    fill(quillon::schemas::favDetl(), dir.filePath("FavDetl.cds"), 5000,
         [](quillon::Table& t, int i) {
             const int folder = i % 200;
             t.setField(1, folder < 20 ? QString() : QString("Folder %1").arg(folder % 20));
             t.setField(2, QString("Folder %1").arg(folder));
             t.setField(3, QString("Bookmark %1").arg(i));
             t.setField(4, QString("http://127.0.0.1/bookmark/%1").arg(i));
             t.setField(5, QString("20260101120000"));
         });
    fill(quillon::schemas::listDefs(), dir.filePath("ListDefs.cds"), 500,
         [&now](quillon::Table& t, int i) {
             t.setField(1, QString("List %1").arg(i));
             t.setField(2, QString("List %1 Description").arg(i));
             t.setField(4, now);
         });
    fill(quillon::schemas::listDtl(), dir.filePath("ListDtl.cds"), 10000,
         [&now](quillon::Table& t, int i) {
             t.setField(1, QString("List %1").arg(i / 20));
             t.setField(2, QString("http://127.0.0.1/list/%1").arg(i));
             t.setField(3, now);
         });
}

// Each iteration starts the program in a copy of the prepared folder, so that no run sees the
// files the previous one wrote at its end.
void startUntilShown(benchmark::State& state, bool large) {
    QTemporaryDir prepared;
    if (large) makeLargeDataFolder(QDir(prepared.path()));
    const QString previous = QDir::currentPath();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir run;
        for (const QString& name : QDir(prepared.path()).entryList(QDir::Files)) {
            QFile::copy(prepared.filePath(name), run.filePath(name));
        }
        QDir::setCurrent(run.path());
        state.ResumeTiming();

        auto app = std::make_unique<quillon::Application>();
        app->showMainWindow();
        if (!QTest::qWaitForWindowExposed(Quillon1)) state.SkipWithError("window not shown");

        state.PauseTiming();
        app.reset();
        QDir::setCurrent(previous);
        state.ResumeTiming();
    }
}

void BM_StartupEmptyFolder(benchmark::State& state) { startUntilShown(state, false); }
void BM_StartupLargeFolder(benchmark::State& state) { startUntilShown(state, true); }

BENCHMARK(BM_StartupEmptyFolder)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartupLargeFolder)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    quillon::GuardedApplication app(argc, argv);
    quillon::prepareApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
