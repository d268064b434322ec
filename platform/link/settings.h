#pragma once

#include <QString>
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
    // Limit of every blocking call and of every handshake, however the peer dribbles.
    std::chrono::milliseconds operationTimeout{5000};
    // A send may take the time limit plus this much per MiB of the resource.
    std::chrono::milliseconds sendAllowancePerMiB{500};
    // An accepted resource connection must have delivered its whole resource within this time.
    std::chrono::milliseconds resourceTimeout{120000};
    // How long a manager whose key needs the user's consent waits for the answer.
    std::chrono::milliseconds pairingQuestionTimeout{60000};
    // TLS on every connection; only a benchmark turns it off to compare.
    bool tls = true;
    // Where the manager keeps its TLS key and certificate; empty makes one for this run only.
    QString identityFolder;

    // QUILLON_LINK_LOOPBACK=1 and QUILLON_LINK_PORTS=FIRST-LAST; anything unreadable keeps
    // the default.
    static LinkSettings fromEnvironment();
    // "FIRST-LAST" with 1 <= FIRST <= LAST <= 65535 and at most 64 ports.
    bool setPortRange(const QString& range);
};

}  // namespace quillon::link
