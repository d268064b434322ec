// The caption the window manager shows is the window's own, with nothing appended.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "tests/support/virtual_display.h"

namespace quillon::testing {
namespace {

TEST(WindowCaption, TheWindowManagerReadsTheCaptionAsWritten) {
    VirtualDisplay display;
    if (!display.start()) GTEST_SKIP() << "needs Xvfb and xdotool";
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    QProcess program;
    ASSERT_TRUE(display.startProgram(program, data.path()));

    QStringList windows;
    ASSERT_TRUE(waitFor([&] { return !(windows = display.windowsOf(program)).isEmpty(); }));
    EXPECT_EQ(display.xdotool({"getwindowname", windows.first()}).toStdString(),
              "Quillon 6 for Linux");
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(20000));
}

}  // namespace
}  // namespace quillon::testing
