#include "app/startup_report.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <limits>

#include "app/input_probe.h"
#include "platform/forms/first_painting.h"

namespace quillon {

namespace {

void print(const char* what, qint64 ms) {
    std::printf("%s %lld\n", what, ms);
    std::fflush(stdout);
}

// Typing goes on this long after the panels are filled, to catch work they leave queued.
constexpr qint64 kTypingAfterPanelsMs = 500;

// The peak and the present resident memory of the process, from its status in /proc.
void printMemory() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return;
    for (const QByteArray& line : status.readAll().split('\n')) {
        for (const char* what : {"VmHWM:", "VmRSS:"}) {
            if (line.startsWith(what)) {
                // "VmHWM:    123456 kB"
                const QByteArray kilobytes = line.mid(6).simplified().split(' ').first();
                print(what[2] == 'H' ? "vmhwm-kb" : "vmrss-kb", kilobytes.toLongLong());
            }
        }
    }
}

// Waits for the first painting of the window and for the panels, then reports both.
struct StartupReport {
    qint64 launched = 0;
    std::function<void()> finish;
    QWidget* window = nullptr;
    qint64 paintedAt = -1;
    qint64 panelsAt = -1;
    bool typing = false;

    void finishWhenComplete() {
        if (paintedAt < 0 || panelsAt < 0 || typing) return;
        print("panels-ms", std::max<qint64>(panelsAt - paintedAt, 0));
        QTimer::singleShot(0, qApp, finish);
    }
};

StartupReport* report = nullptr;

// With QUILLON_REPORT_INPUT set as well, keys are typed from the first painting on, and the
// report tells when typing was first answered without a wait ("input-ms N", from the launch) and
// the memory once the panels are filled ("vmhwm-kb N", "vmrss-kb N").
void probeTyping(QWidget* window) {
    probeInputUntil(
        window,
        [] {
            return report->panelsAt < 0 ? std::numeric_limits<qint64>::max()
                                        : report->panelsAt + kTypingAfterPanelsMs;
        },
        [](qint64 answeredAt) {
            print("input-ms", answeredAt - report->launched);
            printMemory();
            report->typing = false;
            report->finishWhenComplete();
        });
}

}  // namespace

void reportStartupWhenAsked(QWidget* window, const std::function<void()>& finish) {
    bool ok = false;
    const qint64 launched = qEnvironmentVariable("QUILLON_REPORT_STARTUP").toLongLong(&ok);
    if (!ok) return;
    static StartupReport only;
    report = &only;
    report->launched = launched;
    report->finish = finish;
    report->window = window;
    report->typing = qEnvironmentVariableIsSet("QUILLON_REPORT_INPUT");
    afterFirstPainting(window, [] {
        report->paintedAt = QDateTime::currentMSecsSinceEpoch();
        print("startup-ms", report->paintedAt - report->launched);
        if (report->typing) probeTyping(report->window);
        report->finishWhenComplete();
    });
}

void panelsFilled() {
    if (!report || report->panelsAt >= 0) return;
    report->panelsAt = QDateTime::currentMSecsSinceEpoch();
    report->finishWhenComplete();
}

}  // namespace quillon
