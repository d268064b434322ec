// Start-up of the program to the first showing of its main window, with an empty data folder and
// with a large one (100 000 history rows, 5 000 bookmarks in 200 folders, 500 lists of 20
// addresses).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "tables/schemas.h"
#include "tables/table.h"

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

const QDateTime kFirstVisit(QDate(2026, 1, 1), QTime(8, 0));

void makeLargeDataFolder(const QDir& dir) {
    const QDateTime now = QDateTime::currentDateTime();
    fill(quillon::schemas::history(), dir.filePath("History.cds"), 100000,
         [](quillon::Table& t, int i) {
             t.setField(1, QString("Page %1").arg(i));
             t.setField(2, QString("http://127.0.0.1/page/%1").arg(i));
             // A page a minute, in the order the pages were visited.
             t.setField(3, kFirstVisit.addSecs(60 * i).toString("yyyyMMddhhmmss"));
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

// Each iteration launches the program in a copy of the prepared folder (so that no run sees
// the files the previous one wrote at its end) and takes the time it reports from its launch to
// the first showing of its main window.
void startUntilShown(benchmark::State& state, bool large) {
    QTemporaryDir prepared;
    if (large) makeLargeDataFolder(QDir(prepared.path()));
    const QString program = QCoreApplication::applicationDirPath() + "/quillon";
    for (auto _ : state) {
        QTemporaryDir run;
        for (const QString& name : QDir(prepared.path()).entryList(QDir::Files)) {
            QFile::copy(prepared.filePath(name), run.filePath(name));
        }
        QProcess quillon;
        quillon.setWorkingDirectory(run.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QUILLON_REPORT_STARTUP",
                           QString::number(QDateTime::currentMSecsSinceEpoch()));
        quillon.setProcessEnvironment(environment);
        quillon.start(program, {});
        if (!quillon.waitForFinished(60000)) {
            state.SkipWithError("the program did not finish");
            return;
        }
        const QByteArray output = quillon.readAllStandardOutput();
        const qsizetype at = output.indexOf("startup-ms ");
        if (at < 0) {
            state.SkipWithError("the program reported no start-up time");
            return;
        }
        const double ms = output.mid(at + 11).trimmed().split('\n').first().toDouble();
        state.SetIterationTime(ms / 1000.0);
    }
}

void BM_StartupEmptyFolder(benchmark::State& state) { startUntilShown(state, false); }
void BM_StartupLargeFolder(benchmark::State& state) { startUntilShown(state, true); }

BENCHMARK(BM_StartupEmptyFolder)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_StartupLargeFolder)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QUILLON_LINK_LOOPBACK", "1");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
