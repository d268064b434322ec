/*
 * Runs a private Xvfb server, starts the built quillon binary on it, and inspects its windows with
 * the xdotool command. start() must succeed first: it records the display name, and startProgram()
 * and xdotool() set that name as each child's DISPLAY. windowsOf() builds on xdotool(). waitFor
 * sleeps the thread between checks, so no events of this process are handled while it waits.
 */
#include "tests/support/virtual_display.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QThread>

namespace quillon::testing {

VirtualDisplay::~VirtualDisplay() {
    // A server that never started or has already exited needs no termination.
    if (xvfb.state() == QProcess::NotRunning) return;
    xvfb.terminate();
    xvfb.waitForFinished();
}

bool VirtualDisplay::start() {
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() ||
        QStandardPaths::findExecutable("xdotool").isEmpty())
        return false;
    // -displayfd 1 makes Xvfb choose a free display number itself and write it to standard output,
    // so concurrent test programs do not compete for one.
    xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1400x1000x24", "-nolisten", "tcp"});
    if (!xvfb.waitForStarted()) return false;
    // Xvfb writes the number of the display it took once it accepts clients.
    while (!xvfb.canReadLine()) {
        if (!xvfb.waitForReadyRead(20000)) return false;
    }
    display = ":" + QString::fromUtf8(xvfb.readLine()).trimmed();
    return true;
}

bool VirtualDisplay::startProgram(QProcess& program, const QString& folder) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    // Overrides any platform the test process passes down, such as offscreen, so the child draws
    // real windows on the Xvfb display.
    environment.insert("QT_QPA_PLATFORM", "xcb");
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder);
    program.start(QCoreApplication::applicationDirPath() + "/quillon");
    return program.waitForStarted();
}

QString VirtualDisplay::xdotool(const QStringList& arguments) const {
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    tool.setProcessEnvironment(environment);
    tool.start("xdotool", arguments);
    // A timeout and a nonzero exit both give an empty result; the kill keeps a hung tool from
    // outliving the call.
    if (!tool.waitForFinished(20000) || tool.exitCode() != 0) {
        tool.kill();
        tool.waitForFinished();
        return {};
    }
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

QStringList VirtualDisplay::windowsOf(const QProcess& program) const {
    const QString found = xdotool(
        {"search", "--onlyvisible", "--pid", QString::number(program.processId()), "--name", "."});
    // Splitting an empty string would give one empty entry, hence the check; --name . matches only
    // windows with a nonempty title.
    return found.isEmpty() ? QStringList() : found.split('\n');
}

bool waitFor(const std::function<bool()>& condition) {
    QDeadlineTimer deadline(20000);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        // With 50 ms between checks, the 20-second deadline allows about 400 checks.
        QThread::msleep(50);
    }
    return true;
}

}  // namespace quillon::testing
