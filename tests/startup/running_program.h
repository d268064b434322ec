#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

namespace quillon::testing {

// The real program on a virtual X display of its own, so that its boxes really open and the
// test can see them.
class RunningProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program in `folder`.
    void launch(const QString& folder);
    // The program's visible windows by their titles, as X ids.
    QStringList windowsTitled(const QString& pattern) const;
    // Waits until a window of the program has a title matching `pattern`; its X id, or empty.
    QString waitForWindow(const QString& pattern) const;
    // Asks the window to close, as a window manager's close button does.
    void requestClose(const QString& window) const;
    // Sends `signal` and waits for the end; false when the program did not end on its own.
    bool endBy(int signal);

    QString display;
    QProcess program;

private:
    QProcess xvfb;
};

}  // namespace quillon::testing
