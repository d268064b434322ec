/*
 * Checks hopelessSessionBusAddress against a table of places built in a temporary folder. The
 * places are an address flag, a runtime folder with or without a `bus` file, a colon-separated
 * search list and one more folder; each of the folders may hold a dbus-launch file that is or is
 * not executable. Each case expects either "disabled:" or no value.
 */
#include "app/session_bus.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace quillon {
namespace {

// Makes `folder`/`name`, executable or not.
void makeFile(const QString& folder, const QString& name, bool executable) {
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    // Only the owner's execute bit is added; the non-executable dbus-launch case depends on this
    // bit being the only difference.
    if (executable) file.setPermissions(file.permissions() | QFile::ExeOwner);
}

// Only when no way of finding a session bus is left is the library told there is none.
TEST(SessionBusTest, TheBusIsDeclaredMissingOnlyWhenAutolaunchAloneIsLeftAndCannotRun) {
    const QTemporaryDir dir;
    // This folder is never created, so cases that name it offer no runtime folder that exists.
    const QString runtime = dir.filePath("runtime");
    const QString withBus = dir.filePath("runtime-with-bus");
    // `bus` is an ordinary file, not a socket, and the "user bus socket" case expects its presence
    // alone to count.
    makeFile(withBus, "bus", false);
    // `bin` is never created, so it adds nothing wherever it appears in a search list.
    const QString bin = dir.filePath("bin");
    const QString pathWithLauncher = dir.filePath("path-bin");
    makeFile(pathWithLauncher, "dbus-launch", true);
    const QString notExecutable = dir.filePath("plain");
    makeFile(notExecutable, "dbus-launch", false);
    const QString busBinWithLauncher = dir.filePath("bus-bin");
    makeFile(busBinWithLauncher, "dbus-launch", true);

    const struct {
        const char* what;
        SessionBusPlaces places;
        bool declared;
    } cases[] = {
        {"nothing to find", {false, runtime, bin + ":" + notExecutable, bin}, true},
        {"no runtime folder", {false, {}, {}, bin}, true},
        {"an address given", {true, runtime, bin, bin}, false},
        {"the user bus socket", {false, withBus, bin, bin}, false},
        {"dbus-launch on the path", {false, runtime, bin + ":" + pathWithLauncher, bin}, false},
        {"dbus-launch where the library looks first",
         {false, runtime, bin, busBinWithLauncher},
         false},
    };
    for (const auto& c : cases) {
        // value_or turns "no value" into "left alone", so a single comparison covers both
        // outcomes; a returned address must be exactly "disabled:".
        EXPECT_EQ(hopelessSessionBusAddress(c.places).value_or("left alone"),
                  c.declared ? "disabled:" : "left alone")
            << c.what;
    }
}

}  // namespace
}  // namespace quillon
