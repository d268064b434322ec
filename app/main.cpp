#include "app/application.h"
#include "app/closing_watch.h"
#include "app/error_reports.h"
#include "app/font_configuration.h"
#include "app/guarded_application.h"
#include "app/session_bus.h"
#include "app/signal_bridge.h"
#include "app/startup_report.h"
#include "app/unattended.h"
#include "mainwindow/main_window.h"
#include "platform/web/shared_context.h"

namespace {

void endOnSignal(MainWindow& main) {
    quillon::stopAsking();
    main.closeWithoutQuestions();
}

}  // namespace

// Run by the launcher (app/launch), which caught the termination signals from the first instant.
extern "C" [[gnu::visibility("default")]] int quillonMain(int argc, char** argv,
                                                          const quillon::EarlySignals* early) {
    quillon::SignalBridge::adopt(*early);
    // Without TZ the C library looks at /etc/localtime again for every local time it works
    // out, under a lock: thousands of stored dates then cost tens of milliseconds to read.
    if (qEnvironmentVariableIsEmpty("TZ")) qputenv("TZ", ":/etc/localtime");
    quillon::declareHopelessSessionBus();
    quillon::deferSharedContext();
    quillon::FontConfigurationReadAhead fonts;
    quillon::GuardedApplication app(argc, argv);
    fonts.wait();
    // Nothing is open yet: nothing to write.
    if (quillon::SignalBridge::requested()) return 0;
    quillon::prepareApplication();
    app.setQuitOnLastWindowClosed(false);
    quillon::SignalBridge termination;

    {
        quillon::Application windows;
        MainWindow& main = windows.mainWindow();
        quillon::ClosingWatch closing(&main);
        QObject::connect(&main, &MainWindow::closed, &app, &QCoreApplication::quit,
                         Qt::QueuedConnection);
        QObject::connect(&termination, &quillon::SignalBridge::terminationRequested, &main,
                         [&main] { endOnSignal(main); });
        if (quillon::SignalBridge::requested()) {
            endOnSignal(main);
        } else {
            quillon::reportStartupWhenAsked(&main, [&main] { main.closeWithoutQuestions(); });
            windows.showMainWindow();
            app.exec();
        }
        // The windows are destroyed now, writing back their tables: no box may wait for an answer.
        quillon::ErrorReports::instance().goUnattended();
    }
    return quillon::ErrorReports::instance().somethingUnwritten() ? 1 : 0;
}
