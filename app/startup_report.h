#pragma once

#include <functional>

namespace quillon {

// For the start-up benchmark: when QUILLON_REPORT_STARTUP holds the moment the program was
// launched (milliseconds since the epoch), print how long it took until the main window was
// first shown ("startup-ms N"), then end the program with `finish`.
void reportStartupWhenAsked(const std::function<void()>& finish);

}  // namespace quillon
