#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace quillon::bench {

// The times a launched program reports on its standard output; -1 for a time not reported.
struct StartupTimes {
    double startupMs = -1;  // launch to the first painting of the main window
    double panelsMs = -1;   // the painting to the panels filled
    // Only when the environment holds QUILLON_REPORT_INPUT:
    double inputMs = -1;  // launch to typing answered without a wait
    double hwmKb = -1;    // peak resident memory, once the panels are filled
    double rssKb = -1;    // resident memory then
};

// Launches `program`, a program beside this benchmark, in `folder`, asks it to report its
// start-up and quit, and takes the times it reports. A program that does not end within two
// minutes is killed and reports nothing.
StartupTimes launchUntilShown(const QString& program, const QString& folder,
                              const QProcessEnvironment& environment);

}  // namespace quillon::bench
