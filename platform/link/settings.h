#pragma once

#include <QtGlobal>
#include <chrono>

namespace quillon::link {

// Where and how fast the link works. The defaults come from the environment so that a whole
// test run or a hand-started program can be pinned to loopback and its own ports.
struct LinkSettings {
    quint16 firstPort = 41810;
    quint16 lastPort = 41819;
    bool loopbackOnly = false;
    std::chrono::milliseconds discoveryTime{2500};
    std::chrono::milliseconds keepAliveInterval{5000};
    std::chrono::milliseconds keepAliveTimeout{15000};
    // Limit of every blocking call and of every handshake.
    std::chrono::milliseconds operationTimeout{5000};
    // An authenticated resource connection may wait this long between two frames.
    std::chrono::milliseconds idleResourceTimeout{120000};

    // QUILLON_LINK_LOOPBACK=1 and QUILLON_LINK_PORTS=FIRST-LAST; anything unreadable keeps
    // the default.
    static LinkSettings fromEnvironment();
    // "FIRST-LAST" with 1 <= FIRST <= LAST <= 65535 and at most 64 ports.
    bool setPortRange(const QString& range);
};

}  // namespace quillon::link
