#include "app/application.h"
#include "app/guarded_application.h"
#include "app/signal_bridge.h"
#include "app/startup_report.h"
#include "mainwindow/quillon1.h"

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    quillon::GuardedApplication app(argc, argv);
    quillon::prepareApplication();
    app.setQuitOnLastWindowClosed(false);
    // Installed first so that a termination request during start-up waits for the event loop.
    quillon::SignalBridge termination;

    quillon::Application windows;
    QObject::connect(Quillon1, &TQuillon1::closed, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    QObject::connect(&termination, &quillon::SignalBridge::terminationRequested, Quillon1,
                     [] { Quillon1->CloseWithoutQuestions(); });
    windows.showMainWindow();
    quillon::reportStartupWhenAsked([] { Quillon1->CloseWithoutQuestions(); });
    return app.exec();
}
