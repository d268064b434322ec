/*
 * Starts a private Xvfb server, learns which display it took, then runs the program on that
 * display and drives it from outside through xdotool and a python3 script, each started as a child
 * process. SetUp must run before launch, since `display` stays empty until Xvfb has reported its
 * number. Every window lookup is a fresh xdotool search repeated every 50 ms for up to 20 seconds.
 * TearDown kills a program still running and only then stops Xvfb, so the program never outlives
 * its display.
 */
#include "tests/startup/running_program.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QThread>
#include <csignal>
#include <functional>

namespace quillon::testing {

namespace {

// Every child, whether a tool or the program, gets this environment, so all of them talk to the
// same virtual display; QT_QPA_PLATFORM makes Qt use X instead of any other platform plugin.
QProcessEnvironment onDisplay(const QString& display) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("QUILLON_LINK_LOOPBACK", "1");
    return environment;
}

// The tool's output, trimmed; empty when it failed.
QString run(const QString& display, const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.setProcessEnvironment(onDisplay(display));
    process.start(tool, arguments);
    // A tool that hangs past 20 s or exits non-zero is killed and reaped, and the caller gets an
    // empty string, so failing to run and finding nothing look the same to callers.
    if (!process.waitForFinished(20000) || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// WM_DELETE_WINDOW as a window manager sends it; xdotool has no command for it.
constexpr char kCloseRequest[] = R"(
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
class Message(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 24)]
d = x.XOpenDisplay(None)
window = int(sys.argv[1])
m = Message(type=33, window=window, format=32)
m.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
m.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(d, window, 0, 0, ctypes.byref(m))
x.XFlush(d)
)";

// Asks the outside programs again every 50 ms until the condition holds or the time is up.
bool pollUntil(const std::function<bool()>& condition, int milliseconds = 20000) {
    // The condition is checked before the deadline, so a condition that already holds returns true
    // even when no time is given.
    QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(50);
    }
    return true;
}

}  // namespace

void RunningProgramTest::SetUp() {
    // GTEST_SKIP in SetUp marks the test skipped and its body never runs, so a machine without one
    // of these tools skips the test instead of failing it.
    for (const char* tool : {"Xvfb", "xdotool", "python3"}) {
        if (QStandardPaths::findExecutable(tool).isEmpty()) GTEST_SKIP() << "needs " << tool;
    }
    // -displayfd 1 makes Xvfb pick a free display number and write it to its standard output,
    // which is read below; because of this, tests running side by side never share a display.
    xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x900x24", "-nolisten", "tcp"});
    ASSERT_TRUE(xvfb.waitForStarted());
    // Xvfb writes the number of the display it took once it accepts clients.
    while (!xvfb.canReadLine()) ASSERT_TRUE(xvfb.waitForReadyRead(20000));
    // A line reading "99", for example, becomes ":99", the form that DISPLAY expects.
    display = ":" + QString::fromUtf8(xvfb.readLine()).trimmed();
}

void RunningProgramTest::TearDown() {
    // A test that already ended the program through endBy leaves it NotRunning, so this branch is
    // skipped.
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished();
    }
    xvfb.terminate();
    xvfb.waitForFinished();
}

void RunningProgramTest::launch(const QString& folder) {
    program.setWorkingDirectory(folder);
    program.setProcessEnvironment(onDisplay(display));
    // The program binary must sit in the same folder as the test binary.
    program.start(QCoreApplication::applicationDirPath() + "/quillon", {});
    ASSERT_TRUE(program.waitForStarted());
}

QStringList RunningProgramTest::windowsTitled(const QString& pattern) const {
    const QString found = run(display, "xdotool",
                              {"search", "--onlyvisible", "--pid",
                               QString::number(program.processId()), "--name", pattern});
    // Splitting an empty string would give one empty entry, so empty output is turned into an
    // empty list; otherwise xdotool's output is split into one window id per line.
    return found.isEmpty() ? QStringList() : found.split('\n');
}

QString RunningProgramTest::waitForWindow(const QString& pattern) const {
    QString window;
    // The result of pollUntil is ignored; the caller learns from an empty `window` that the time
    // ran out or that the program ended first.
    pollUntil([&] {
        const QStringList found = windowsTitled(pattern);
        if (!found.isEmpty()) window = found.first();
        // Stopping as soon as the program has ended makes a crash at start return an empty id at
        // once, instead of after the full 20 s.
        return !window.isEmpty() || program.state() == QProcess::NotRunning;
    });
    return window;
}

void RunningProgramTest::requestClose(const QString& window) const {
    // The window id reaches the script as its first argument; the script's output and any failure
    // are ignored.
    run(display, "python3", {"-c", kCloseRequest, window});
}

// POSIX kill is used because it can send any signal, SIGINT as well as SIGTERM; the return value
// is false when the program has not ended within 20 s.
bool RunningProgramTest::endBy(int signal) {
    ::kill(pid_t(program.processId()), signal);
    return program.waitForFinished(20000);
}

}  // namespace quillon::testing
