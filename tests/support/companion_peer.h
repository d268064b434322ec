#pragma once

#include <QCoreApplication>
#include <QProcess>

namespace quillon::testing {

// Starts quillon-peer as the companion app ("QuillonApp1:peer", the pairing password, on
// loopback); it ends itself after two minutes at the latest. False when it did not start.
inline bool startCompanionPeer(QProcess& peer) {
    peer.setProgram(QCoreApplication::applicationDirPath() + "/quillon-peer");
    peer.setArguments({"--manager-text", "Quillon", "--profile-text", "QuillonApp1:peer",
                       "--password", "8061", "--loopback", "--exit-after", "120"});
    peer.start();
    return peer.waitForStarted();
}

}  // namespace quillon::testing
