#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "app/application.h"
#include "tests/support/main_window_driver.h"
#include "tests/support/scripted_dialogs.h"

namespace quillon::testing {

// A fresh data folder as the working directory, dialogs answered by script, and the whole
// program started and stopped in it as often as a test likes.
class AppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the fourteen windows and shows the main window, as the program does.
    void startApp();
    // Closes the main window as the user would, then destroys every window (tables written).
    void stopApp();
    // Destroys the windows without closing the main window first.
    void destroyApp();

    // Does what a user does to the main window of the started program.
    static MainWindowDriver mainWindow() { return MainWindowDriver::running(); }

    QString dataPath(const QString& name) const;
    QByteArray fileBytes(const QString& name) const;
    // Writes the data folder's file `name` and returns its path; a file not written fails the test.
    QString writeDataFile(const QString& name, const QByteArray& bytes) const;

    QTemporaryDir dataFolder;
    ScriptedDialogs dialogs;
    std::unique_ptr<Application> app;

private:
    QString previousFolder;
};

}  // namespace quillon::testing
