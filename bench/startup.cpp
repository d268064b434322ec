// Start-up of the program to the first painting of its main window, with an empty data folder
// and with a large one (100 000 history rows, 5 000 bookmarks in 200 folders, 500 lists of 20
// addresses): offscreen, then on a virtual X display beside a bare QMainWindow. Then, on the same
// display, how soon typing is answered and how much memory is held with the empty folder and
// with a tenfold one (1 000 000 history rows, 50 000 bookmarks in 2 000 folders, 5 000 lists of
// 100, 10 000 passwords).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "bench/support/data_folders.h"
#include "bench/support/launch.h"

namespace {

using quillon::bench::kLargeFolder;
using quillon::bench::kTenfoldFolder;
using quillon::bench::launchUntilShown;
using quillon::bench::makeDataFolder;
using quillon::bench::StartupTimes;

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
    if (large) makeDataFolder(QDir(prepared.path()), kLargeFolder);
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

// Starts Xvfb and gives the environment of a program shown on it; an empty environment when
// the display could not be started.
QProcessEnvironment startDisplay(QProcess& xvfb) {
    if (QStandardPaths::findExecutable("Xvfb").isEmpty()) {
        std::printf("Xvfb not found: no start-up under X\n");
        return {};
    }
    // QUILLON_BENCH_DISPLAY=N runs the display as :N; without it the server picks a free one.
    const QString chosen = qEnvironmentVariable("QUILLON_BENCH_DISPLAY");
    QStringList arguments =
        chosen.isEmpty() ? QStringList{"-displayfd", "1"} : QStringList{":" + chosen};
    arguments += QStringList{"-screen", "0", "1280x900x24", "-nolisten", "tcp"};
    xvfb.start("Xvfb", arguments);
    if (!xvfb.waitForStarted()) return {};
    QString display = chosen;
    if (display.isEmpty()) {
        while (!xvfb.canReadLine()) {
            if (!xvfb.waitForReadyRead(20000)) return {};
        }
        display = QString::fromUtf8(xvfb.readLine()).trimmed();
    } else {
        const QString socket = "/tmp/.X11-unix/X" + display;
        for (int waited = 0; !QFile::exists(socket) && waited < 200; ++waited) {
            if (xvfb.waitForFinished(100)) return {};
        }
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", ":" + display);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    return environment;
}

// The start-up on a virtual X display, side by side in rounds: a bare QMainWindow, the browser
// with an empty folder, the browser with the large one.
void compareStartUnderX(const QProcessEnvironment& environment, int rounds) {
    QTemporaryDir empty;
    QTemporaryDir large;
    makeDataFolder(QDir(large.path()), kLargeFolder);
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

// How soon the window answers typing and how much memory it holds, with the empty folder and
// the tenfold one in turn. The program types into its address box from a thread of its own every
// 20 ms from its first painting, as a user who types at once would; the figure is the launch to
// the moment after which no key waited more than 50 ms to be shown (see app/input_probe.h).
void compareTypingUnderX(const QProcessEnvironment& display, int rounds) {
    QProcessEnvironment environment = display;
    environment.insert("QUILLON_REPORT_INPUT", "1");
    QTemporaryDir empty;
    QTemporaryDir tenfold;
    makeDataFolder(QDir(tenfold.path()), kTenfoldFolder);
    QList<double> emptyInput, tenfoldInput, emptyPanels, tenfoldPanels;
    QList<double> emptyPeak, tenfoldPeak, emptyResident, tenfoldResident;
    for (int round = 0; round < rounds; ++round) {
        RunFolder emptyRun(empty.path());
        const StartupTimes emptyTiming = launchUntilShown("quillon", emptyRun.path(), environment);
        emptyInput << emptyTiming.inputMs;
        emptyPanels << emptyTiming.panelsMs;
        emptyPeak << emptyTiming.hwmKb / 1024;
        emptyResident << emptyTiming.rssKb / 1024;
        RunFolder tenfoldRun(tenfold.path());
        const StartupTimes tenfoldTiming =
            launchUntilShown("quillon", tenfoldRun.path(), environment);
        tenfoldInput << tenfoldTiming.inputMs;
        tenfoldPanels << tenfoldTiming.panelsMs;
        tenfoldPeak << tenfoldTiming.hwmKb / 1024;
        tenfoldResident << tenfoldTiming.rssKb / 1024;
    }
    std::printf("\nTyping under X, medians of %d:\n", rounds);
    std::printf("  launch to typing answered without a wait, empty folder    %6.0f ms\n",
                median(emptyInput));
    std::printf(
        "  launch to typing answered without a wait, tenfold folder  %6.0f ms"
        "   (goal: within 1000)\n",
        median(tenfoldInput));
    std::printf("  panels filled after the painting, empty / tenfold         %6.0f / %.0f ms\n",
                median(emptyPanels), median(tenfoldPanels));
    std::printf("Memory once the panels are filled, peak (VmHWM) and resident (VmRSS):\n");
    std::printf("  empty folder     %6.0f MiB peak   %6.0f MiB resident\n", median(emptyPeak),
                median(emptyResident));
    std::printf("  tenfold folder   %6.0f MiB peak   %6.0f MiB resident\n", median(tenfoldPeak),
                median(tenfoldResident));
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QUILLON_LINK_LOOPBACK", "1");
    QCoreApplication app(argc, argv);
    // For trying the program by hand on the same data:
    // bench_startup --make-large-folder DIR, or --make-tenfold-folder DIR
    const QStringList arguments = app.arguments();
    if (arguments.size() == 3 && arguments[1].startsWith("--make-")) {
        QDir().mkpath(arguments[2]);
        makeDataFolder(QDir(arguments[2]),
                       arguments[1] == "--make-tenfold-folder" ? kTenfoldFolder : kLargeFolder);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QProcess xvfb;
    const QProcessEnvironment environment = startDisplay(xvfb);
    if (!environment.isEmpty()) {
        compareStartUnderX(environment, 15);
        compareTypingUnderX(environment, 5);
    }
    xvfb.terminate();
    xvfb.waitForFinished();
    return 0;
}
