#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

#include "tables/schemas.h"
#include "tables/table.h"

namespace {

// The program asked to end by the system closes the normal way, without questions, writing
// every table back, and exits with 0.
TEST(TerminationTest, SignalsCloseTheMainWindowAndWriteTheTables) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        QTemporaryDir data;
        ASSERT_TRUE(data.isValid());
        QProcess program;
        program.setWorkingDirectory(data.path());
        program.setProgram(QCoreApplication::applicationDirPath() + "/quillon");
        program.start();
        ASSERT_TRUE(program.waitForStarted());

        // The attachment folder appears while the main window is created.
        QDeadlineTimer deadline(20000);
        while (!QFileInfo(data.filePath("EMailAttm")).isDir() && !deadline.hasExpired()) {
            QThread::msleep(20);
        }
        ASSERT_TRUE(QFileInfo(data.filePath("EMailAttm")).isDir());
        ::kill(pid_t(program.processId()), sig);
        ASSERT_TRUE(program.waitForFinished(20000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);

        quillon::Table options(quillon::schemas::options());
        options.setFileName(data.filePath("Options.cds"));
        options.open();
        ASSERT_EQ(options.recordCount(), 1) << "the window bounds were stored at closing";
        options.first();
        EXPECT_EQ(options.field("WinWidth").toInt(), 1118);
        options.close();
        EXPECT_TRUE(QFileInfo::exists(data.filePath("History.cds")));
    }
}

}  // namespace
