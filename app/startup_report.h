#pragma once

#include <functional>

class QWidget;

namespace quillon {

// For the start-up benchmark: when QUILLON_REPORT_STARTUP holds the moment the program was
// launched (milliseconds since the epoch), print how long it took until `window` was first
// painted on the screen ("startup-ms N") and, once its panels are filled, how long that took
// after the painting ("panels-ms N"); then end the program with `finish`.
void reportStartupWhenAsked(QWidget* window, const std::function<void()>& finish);

// Tells the report that the panels filled after the first showing are complete.
void panelsFilled();

}  // namespace quillon
