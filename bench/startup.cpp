// Start-up of the program to the first painting of its main window, with an empty data folder
// and with a large one (100 000 history rows, 5 000 bookmarks in 200 folders, 500 lists of 20
// addresses): offscreen, then on a virtual X display beside a bare QMainWindow.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

#include "bench/support/launch.h"
#include "bench/support/table_filling.h"
#include "tables/schemas.h"
#include "tables/table.h"

namespace {

using quillon::bench::fillTable;
using quillon::bench::launchUntilShown;
using quillon::bench::StartupTimes;

const QDateTime kFirstVisit(QDate(2026, 1, 1), QTime(8, 0));

void makeLargeDataFolder(const QDir& dir) {
    const QDateTime now = QDateTime::currentDateTime();
    fillTable(quillon::schemas::history(), dir.filePath("History.cds"), 100000,
              [](quillon::Table& t, int i) {
                  t.setField(1, QString("Page %1").arg(i));
                  t.setField(2, QString("http://127.0.0.1/page/%1").arg(i));
                  // A page a minute, in the order the pages were visited.
                  t.setField(3, kFirstVisit.addSecs(60 * i).toString("yyyyMMddhhmmss"));
              });
    fillTable(quillon::schemas::favFolders(), dir.filePath("FavFolders.cds"), 200,
              [&now](quillon::Table& t, int i) {
                  t.setField(1, i < 20 ? QString() : QString("Folder %1").arg(i % 20));
                  t.setField(2, QString("Folder %1").arg(i));
                  t.setField(3, now);
              });
    fillTable(quillon::schemas::favDetl(), dir.filePath("FavDetl.cds"), 5000,
              [](quillon::Table& t, int i) {
                  const int folder = i % 200;
                  t.setField(1, folder < 20 ? QString() : QString("Folder %1").arg(folder % 20));
                  t.setField(2, QString("Folder %1").arg(folder));
                  t.setField(3, QString("Bookmark %1").arg(i));
                  t.setField(4, QString("http://127.0.0.1/bookmark/%1").arg(i));
                  t.setField(5, QString("20260101120000"));
              });
    fillTable(quillon::schemas::listDefs(), dir.filePath("ListDefs.cds"), 500,
              [&now](quillon::Table& t, int i) {
                  t.setField(1, QString("List %1").arg(i));
                  t.setField(2, QString("List %1 Description").arg(i));
                  t.setField(4, now);
              });
    fillTable(quillon::schemas::listDtl(), dir.filePath("ListDtl.cds"), 10000,
              [&now](quillon::Table& t, int i) {
                  t.setField(1, QString("List %1").arg(i / 20));
                  t.setField(2, QString("http://127.0.0.1/list/%1").arg(i));
                  t.setField(3, now);
              });
}

// A copy of the prepared folder for one run, so that no run sees the files the previous one
// wrote at its end. The copies are put on disk before the run: writing tens of megabytes back
// would otherwise go on while the start is timed.
class RunFolder {
public:
    explicit RunFolder(const QString& prepared) {
        for (const QString& name : QDir(prepared).entryList(QDir::Files))
            QFile::copy(QDir(prepared).filePath(name), folder.filePath(name));
        ::sync();
    }
    QString path() const { return folder.path(); }

private:
    QTemporaryDir folder;
};

// Each iteration launches the program in a fresh copy of the prepared folder and takes the time
// it reports from its launch to the first painting of its main window.
void startUntilShown(benchmark::State& state, bool large) {
    QTemporaryDir prepared;
    if (large) makeLargeDataFolder(QDir(prepared.path()));
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (auto _ : state) {
        RunFolder run(prepared.path());
        const StartupTimes timing = launchUntilShown("quillon", run.path(), environment);
        if (timing.startupMs < 0) {
            state.SkipWithError("the program reported no start-up time");
            return;
        }
        state.SetIterationTime(timing.startupMs / 1000.0);
    }
}

void BM_StartupEmptyFolder(benchmark::State& state) { startUntilShown(state, false); }
void BM_StartupLargeFolder(benchmark::State& state) { startUntilShown(state, true); }

BENCHMARK(BM_StartupEmptyFolder)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_StartupLargeFolder)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

double median(QList<double> values) {
    if (values.isEmpty()) return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The same start-up on a virtual X display, side by side in rounds: a bare QMainWindow, the
// browser with an empty folder, the browser with the large one.
void compareUnderX(int rounds) {
    if (QStandardPaths::findExecutable("Xvfb").isEmpty()) {
        std::printf("Xvfb not found: no start-up under X\n");
        return;
    }
    // QUILLON_BENCH_DISPLAY=N runs the display as :N; without it the server picks a free one.
    const QString chosen = qEnvironmentVariable("QUILLON_BENCH_DISPLAY");
    QStringList arguments =
        chosen.isEmpty() ? QStringList{"-displayfd", "1"} : QStringList{":" + chosen};
    arguments += QStringList{"-screen", "0", "1280x900x24", "-nolisten", "tcp"};
    QProcess xvfb;
    xvfb.start("Xvfb", arguments);
    if (!xvfb.waitForStarted()) return;
    QString display = chosen;
    if (display.isEmpty()) {
        while (!xvfb.canReadLine()) {
            if (!xvfb.waitForReadyRead(20000)) return;
        }
        display = QString::fromUtf8(xvfb.readLine()).trimmed();
    } else {
        const QString socket = "/tmp/.X11-unix/X" + display;
        for (int waited = 0; !QFile::exists(socket) && waited < 200; ++waited) {
            if (xvfb.waitForFinished(100)) return;
        }
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", ":" + display);
    environment.insert("QT_QPA_PLATFORM", "xcb");

    QTemporaryDir empty;
    QTemporaryDir large;
    makeLargeDataFolder(QDir(large.path()));
    QList<double> bare, emptyStart, largeStart, emptyPanels, largePanels;
    for (int round = 0; round < rounds; ++round) {
        bare << launchUntilShown("bench_bare_window", empty.path(), environment).startupMs;
        RunFolder emptyRun(empty.path());
        const StartupTimes emptyTiming = launchUntilShown("quillon", emptyRun.path(), environment);
        emptyStart << emptyTiming.startupMs;
        emptyPanels << emptyTiming.panelsMs;
        RunFolder largeRun(large.path());
        const StartupTimes largeTiming = launchUntilShown("quillon", largeRun.path(), environment);
        largeStart << largeTiming.startupMs;
        largePanels << largeTiming.panelsMs;
    }
    xvfb.terminate();
    xvfb.waitForFinished();

    std::printf("\nStart-up under X to the first painting, medians of %d:\n", rounds);
    std::printf("  bare QMainWindow         %6.0f ms\n", median(bare));
    std::printf("  Quillon, empty folder    %6.0f ms   %.2fx the bare window (goal: at most 2)\n",
                median(emptyStart), median(emptyStart) / median(bare));
    std::printf(
        "  Quillon, large folder    %6.0f ms   %.2fx the empty folder (goal: at most 1.1)\n",
        median(largeStart), median(largeStart) / median(emptyStart));
    std::printf("Panels filled after the painting (history tree, lists tree):\n");
    std::printf("  empty folder             %6.0f ms\n", median(emptyPanels));
    std::printf("  large folder             %6.0f ms   (goal: within 150)\n", median(largePanels));
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QUILLON_LINK_LOOPBACK", "1");
    QCoreApplication app(argc, argv);
    // For trying the program by hand on the same data: bench_startup --make-large-folder DIR
    const QStringList arguments = app.arguments();
    if (arguments.size() == 3 && arguments[1] == "--make-large-folder") {
        QDir().mkpath(arguments[2]);
        makeLargeDataFolder(QDir(arguments[2]));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    compareUnderX(15);
    return 0;
}
