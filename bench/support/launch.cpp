/*
 * Launches a program from this benchmark's own folder with QUILLON_REPORT_STARTUP set to the
 * launch moment in milliseconds since the epoch. It waits for the program to quit, then picks the
 * figures it printed on standard output out by their labels.
 */
#include "bench/support/launch.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QProcess>

namespace quillon::bench {

namespace {

constexpr int kLaunchTimeoutMs = 120000;

// Takes the number after the first "what " up to the end of its line, so "startup-ms 412" followed
// by a newline gives 412; a missing label gives -1.
double reported(const QByteArray& output, const QByteArray& what) {
    const qsizetype at = output.indexOf(what + ' ');
    if (at < 0) return -1;
    return output.mid(at + what.size() + 1).trimmed().split('\n').first().toDouble();
}

}  // namespace

StartupTimes launchUntilShown(const QString& program, const QString& folder,
                              const QProcessEnvironment& environment) {
    QProcess process;
    process.setWorkingDirectory(folder);
    QProcessEnvironment reporting = environment;
    reporting.insert("QUILLON_REPORT_STARTUP",
                     QString::number(QDateTime::currentMSecsSinceEpoch()));
    process.setProcessEnvironment(reporting);
    process.start(QCoreApplication::applicationDirPath() + "/" + program, {});
    if (!process.waitForFinished(kLaunchTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        // An empty result keeps every field at its default of -1.
        return {};
    }
    const QByteArray output = process.readAllStandardOutput();
    return {reported(output, "startup-ms"), reported(output, "panels-ms"),
            reported(output, "input-ms"), reported(output, "vmhwm-kb"),
            reported(output, "vmrss-kb")};
}

}  // namespace quillon::bench
