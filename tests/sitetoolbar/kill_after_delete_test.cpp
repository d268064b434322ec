// A deleted site reaches Toolbar.cds only when the table is written back at exit: the real
// program, driven under a virtual X display, keeps the site when it is killed after a delete.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

#include "tables/schemas.h"
#include "tables/table.h"
#include "tests/support/stored_rows.h"

namespace quillon::testing {
namespace {

const QString kSite = "http://127.0.0.1:9/site";

// xdotool's output, trimmed; empty when it failed or took too long.
QString xdotool(const QString& display, const QStringList& arguments) {
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    tool.setProcessEnvironment(environment);
    tool.start("xdotool", arguments);
    if (!tool.waitForFinished(20000) || tool.exitCode() != 0) {
        tool.kill();
        tool.waitForFinished();
        return {};
    }
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// The program's visible titled windows.
QStringList windowsOf(const QString& display, const QProcess& program) {
    const QString found = xdotool(display, {"search", "--onlyvisible", "--pid",
                                            QString::number(program.processId()), "--name", "."});
    return found.isEmpty() ? QStringList() : found.split('\n');
}

bool waitFor(const std::function<bool()>& condition) {
    QDeadlineTimer deadline(20000);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(50);
    }
    return true;
}

class KillAfterDeleteTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty() ||
            QStandardPaths::findExecutable("xdotool").isEmpty()) {
            GTEST_SKIP() << "needs Xvfb and xdotool";
        }
        xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1400x1000x24", "-nolisten", "tcp"});
        ASSERT_TRUE(xvfb.waitForStarted());
        // Xvfb writes the number of the display it took once it accepts clients.
        while (!xvfb.canReadLine()) ASSERT_TRUE(xvfb.waitForReadyRead(20000));
        display = ":" + QString::fromUtf8(xvfb.readLine()).trimmed();
    }
    void TearDown() override {
        xvfb.terminate();
        xvfb.waitForFinished();
    }

    // Starts the program on a data folder holding one site with the site toolbar shown,
    // deletes the site with the Delete key and Yes, and ends the program by `signal`.
    void deleteSiteAndEndBy(const QString& folder, int signal) {
        writeRows(schemas::toolbar(), folder + "/Toolbar.cds", {{"Site", kSite}});
        Table options(schemas::options());
        options.setFileName(folder + "/Options.cds");
        options.createDataSet();
        options.append();
        options.setField("DispToolBar", true);
        options.post();
        options.saveToFile();
        options.close();

        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", display);
        environment.insert("QT_QPA_PLATFORM", "xcb");
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(folder);
        program.start(QCoreApplication::applicationDirPath() + "/quillon");
        ASSERT_TRUE(program.waitForStarted());

        QStringList windows;
        ASSERT_TRUE(waitFor([&] { return !(windows = windowsOf(display, program)).isEmpty(); }));
        const QString mainWindow = windows.first();
        // The first site button lies at the start of the second toolbar row.
        xdotool(display, {"mousemove", "--sync", "--window", mainWindow, "60", "60", "click", "1"});
        xdotool(display, {"key", "Delete"});
        QString question;
        ASSERT_TRUE(waitFor([&] {
            for (const QString& window : windowsOf(display, program))
                if (window != mainWindow) question = window;
            return !question.isEmpty();
        })) << "the delete question did not appear";
        xdotool(display, {"mousemove", "--sync", "--window", question, "5", "5"});
        xdotool(display, {"key", "y"});
        ASSERT_TRUE(waitFor([&] { return !windowsOf(display, program).contains(question); }));

        ::kill(pid_t(program.processId()), signal);
        ASSERT_TRUE(program.waitForFinished(20000));
    }

    QProcess xvfb;
    QString display;
};

TEST_F(KillAfterDeleteTest, TheSiteStaysInTheFileUnlessTheProgramClosesNormally) {
    for (const auto& [signal, siteKept] : {std::pair{SIGTERM, false}, std::pair{SIGKILL, true}}) {
        SCOPED_TRACE(signal);
        QTemporaryDir data;
        ASSERT_TRUE(data.isValid());
        deleteSiteAndEndBy(data.path(), signal);
        const QList<QStringList> stored =
            readRows(schemas::toolbar(), data.filePath("Toolbar.cds"), 2);
        EXPECT_EQ(!stored.isEmpty(), siteKept);
    }
}

}  // namespace
}  // namespace quillon::testing
