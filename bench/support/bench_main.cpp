/*
 * Gives the benchmark programs their mains: each builds the application its benchmarks need, then
 * hands argc and argv to runBenchmarks, which runs the registered benchmarks that the command line
 * selects.
 */
#include "bench/support/bench_main.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "app/guarded_application.h"

namespace quillon::bench {

namespace {

int runBenchmarks(int& argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace

int runWithoutWindows(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}

int runWithWindows(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QUILLON_LINK_LOOPBACK", "1");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox");
    // Qt accepts AA_ShareOpenGLContexts only before the application object exists, so it is set
    // ahead of GuardedApplication.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    GuardedApplication app(argc, argv);
    prepareApplication();
    return runBenchmarks(argc, argv);
}

}  // namespace quillon::bench
