// A termination signal ends the real program the normal way at every moment: no question is
// left waiting, nothing that could be written is lost, and the exit status says so.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

#include "tables/schemas.h"
#include "tables/table.h"
#include "tests/startup/running_program.h"
#include "tests/support/stored_rows.h"

namespace quillon::testing {
namespace {

const QString kMainWindow = "^Quillon 6 for Linux";
const QString kBox = "^Quillon$";

int historyRows(const QString& folder) {
    return int(readRows(schemas::history(), folder + "/History.cds", 1).size());
}

void writeHistory(const QString& folder, int rows) {
    QList<QStringList> history;
    for (int i = 0; i < rows; ++i) {
        history << QStringList{"Page", QString("http://127.0.0.1/%1").arg(i),
                               QString("2026010112%1").arg(i % 10000, 4, 10, QChar('0'))};
    }
    writeRows(schemas::history(), folder + "/History.cds", history);
}

using SignalTest = RunningProgramTest;

TEST_F(SignalTest, SignalWhileTheDamagedFileBoxIsOpenEndsTheProgramAndKeepsTheFile) {
    QTemporaryDir data;
    const QByteArray garbage = "not a table file\n";
    {
        QFile history(data.filePath("History.cds"));
        ASSERT_TRUE(history.open(QIODevice::WriteOnly));
        history.write(garbage);
    }
    launch(data.path());
    ASSERT_FALSE(waitForWindow(kBox).isEmpty()) << "the damaged file was not reported";
    ASSERT_TRUE(endBy(SIGTERM)) << "the program waited for the box";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    QFile history(data.filePath("History.cds"));
    ASSERT_TRUE(history.open(QIODevice::ReadOnly));
    EXPECT_EQ(history.readAll(), garbage);
    EXPECT_TRUE(QFileInfo::exists(data.filePath("Options.cds")));
}

TEST_F(SignalTest, SignalDuringTheHistoryTrimQuestionAnswersNoAndStoresTheBounds) {
    QTemporaryDir data;
    writeHistory(data.path(), 2001);
    launch(data.path());
    const QString mainWindow = waitForWindow(kMainWindow);
    ASSERT_FALSE(mainWindow.isEmpty());
    requestClose(mainWindow);
    ASSERT_FALSE(waitForWindow(kBox).isEmpty()) << "the trim question did not appear";
    ASSERT_TRUE(endBy(SIGINT)) << "the program waited for the answer";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(historyRows(data.path()), 2001) << "the trim counts as No";
    const QList<QStringList> options =
        readRows(schemas::options(), data.filePath("Options.cds"), 1);
    EXPECT_EQ(options.size(), 1) << "the window bounds were stored";
}

// Whenever it comes once the launcher runs (its own start takes a millisecond or so: then the
// libraries load, the display is opened, the tables read, the windows made), the signal ends
// the program by its handler: a table file then present is whole and the status is 0.
TEST_F(SignalTest, SignalAtAnyMomentOfTheStartEndsTheProgramCleanly) {
    for (int delay : {10, 30, 60, 150, 300, 600}) {
        SCOPED_TRACE(delay);
        QTemporaryDir data;
        launch(data.path());
        QThread::msleep(delay);
        ASSERT_TRUE(endBy(SIGTERM));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        if (QFileInfo::exists(data.filePath("Options.cds"))) {
            Table options(schemas::options());
            options.setFileName(data.filePath("Options.cds"));
            EXPECT_NO_THROW(options.open());
        }
    }
}

// A table that cannot be written at the end is named on standard error; the others are still
// written and the program ends on its own, saying by its status that something was lost.
TEST_F(SignalTest, UnwritableTableAtTheEndIsReportedOnStandardErrorAndTheRestIsWritten) {
    QTemporaryDir data;
    launch(data.path());
    ASSERT_FALSE(waitForWindow(kMainWindow).isEmpty());
    // The program holds the thumbnail table in memory; its file's place is taken now.
    ASSERT_TRUE(QDir(data.path()).mkdir("Thumbs.cds"));
    ASSERT_TRUE(endBy(SIGTERM)) << "the program waited for someone";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_TRUE(errors.contains("Thumbs.cds\": is a folder")) << errors.toStdString();
    for (const char* written : {"Options.cds", "History.cds", "Toolbar.cds", "ListDefs.cds",
                                "FavFolders.cds", "Passwords.cds"}) {
        EXPECT_TRUE(QFileInfo(data.filePath(written)).isFile()) << written;
    }
}

}  // namespace
}  // namespace quillon::testing
