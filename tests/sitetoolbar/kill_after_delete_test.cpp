// A deleted site reaches Toolbar.cds only when the table is written back at exit: the real
// program, driven under a virtual X display, keeps the site when it is killed after a delete.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <csignal>

#include "tables/schemas.h"
#include "tables/table.h"
#include "tests/support/stored_rows.h"
#include "tests/support/virtual_display.h"

namespace quillon::testing {
namespace {

const QString kSite = "http://127.0.0.1:9/site";

class KillAfterDeleteTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!display.start()) GTEST_SKIP() << "needs Xvfb and xdotool";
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
        ASSERT_TRUE(display.startProgram(program, folder));

        QStringList windows;
        ASSERT_TRUE(waitFor([&] { return !(windows = display.windowsOf(program)).isEmpty(); }));
        const QString mainWindow = windows.first();
        // The first site button lies at the start of the second toolbar row.
        display.xdotool({"mousemove", "--sync", "--window", mainWindow, "60", "60", "click", "1"});
        display.xdotool({"key", "Delete"});
        QString question;
        ASSERT_TRUE(waitFor([&] {
            for (const QString& window : display.windowsOf(program))
                if (window != mainWindow) question = window;
            return !question.isEmpty();
        })) << "the delete question did not appear";
        display.xdotool({"mousemove", "--sync", "--window", question, "5", "5"});
        display.xdotool({"key", "y"});
        ASSERT_TRUE(waitFor([&] { return !display.windowsOf(program).contains(question); }));

        ::kill(pid_t(program.processId()), signal);
        ASSERT_TRUE(program.waitForFinished(20000));
    }

    VirtualDisplay display;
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
