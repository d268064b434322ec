#include "app/startup_report.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>
#include <cstdio>

namespace quillon {

void reportStartupWhenAsked(const std::function<void()>& finish) {
    bool ok = false;
    const qint64 launched = qEnvironmentVariable("QUILLON_REPORT_STARTUP").toLongLong(&ok);
    if (!ok) return;
    // Runs once the event loop has handled the first showing.
    QTimer::singleShot(0, qApp, [launched, finish] {
        std::printf("startup-ms %lld\n", QDateTime::currentMSecsSinceEpoch() - launched);
        std::fflush(stdout);
        finish();
    });
}

}  // namespace quillon
