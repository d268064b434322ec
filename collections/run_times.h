#pragma once

#include <QString>
#include <array>

namespace quillon {

// One choice of the run list's time box: its text and how long each page stays.
struct RunTime {
    QString text;
    int seconds;
};

// The thirteen choices, in the order the time box lists them.
const std::array<RunTime, 13>& runTimes();

}  // namespace quillon
