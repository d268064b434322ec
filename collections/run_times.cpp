/*
 * Gives the run list's time choices from one table that is built once and shared by every caller.
 */
#include "collections/run_times.h"

namespace quillon {

const std::array<RunTime, 13>& runTimes() {
    // A function-local static: built on the first call, then handed out by reference; the seconds
    // rise from 15 to 1200 in listing order.
    static const std::array<RunTime, 13> times{{
        {QStringLiteral("15 Seconds"), 15},
        {QStringLiteral("20 Seconds"), 20},
        {QStringLiteral("30 Seconds"), 30},
        {QStringLiteral("45 Seconds"), 45},
        {QStringLiteral("60 Seconds"), 60},
        {QStringLiteral("90 Seconds"), 90},
        {QStringLiteral("2 Minutes"), 120},
        {QStringLiteral("4 Minutes"), 240},
        {QStringLiteral("6 Minutes"), 360},
        {QStringLiteral("8 Minutes"), 480},
        {QStringLiteral("10 Minutes"), 600},
        {QStringLiteral("15 Minutes"), 900},
        {QStringLiteral("20 Minutes"), 1200},
    }};
    return times;
}

}  // namespace quillon
