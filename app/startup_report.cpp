#include "app/startup_report.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "app/first_painting.h"

namespace quillon {

namespace {

void print(const char* what, qint64 ms) {
    std::printf("%s %lld\n", what, ms);
    std::fflush(stdout);
}

// Waits for the first painting of the window and for the panels, then reports both.
struct StartupReport {
    qint64 launched = 0;
    std::function<void()> finish;
    qint64 paintedAt = -1;
    qint64 panelsAt = -1;

    void finishWhenComplete() {
        if (paintedAt < 0 || panelsAt < 0) return;
        print("panels-ms", std::max<qint64>(panelsAt - paintedAt, 0));
        QTimer::singleShot(0, qApp, finish);
    }
};

StartupReport* report = nullptr;

}  // namespace

void reportStartupWhenAsked(QWidget* window, const std::function<void()>& finish) {
    bool ok = false;
    const qint64 launched = qEnvironmentVariable("QUILLON_REPORT_STARTUP").toLongLong(&ok);
    if (!ok) return;
    static StartupReport only;
    report = &only;
    report->launched = launched;
    report->finish = finish;
    afterFirstPainting(window, [] {
        report->paintedAt = QDateTime::currentMSecsSinceEpoch();
        print("startup-ms", report->paintedAt - report->launched);
        report->finishWhenComplete();
    });
}

void panelsFilled() {
    if (!report || report->panelsAt >= 0) return;
    report->panelsAt = QDateTime::currentMSecsSinceEpoch();
    report->finishWhenComplete();
}

}  // namespace quillon
