#pragma once

#include <csignal>

namespace quillon {

// What the launcher hands to the browser about the termination signals it catches from the
// first instant: the end of a pipe that gets one byte per signal, and a flag set by each.
struct EarlySignals {
    int readEnd = -1;
    volatile std::sig_atomic_t* signalled = nullptr;
};

}  // namespace quillon
