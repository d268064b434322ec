#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace quillon::testing {

// Starts quillon-peer as the companion app ("QuillonApp1:peer", the pairing password, on
// loopback); it ends itself after two minutes at the latest. Waits until the peer says it is
// listening, so that a browser started next finds it in its first search even when the machine
// is busy. The peer's "ready" event; an empty object when it did not start or did not get ready
// within ten seconds.
inline QJsonObject startCompanionPeer(QProcess& peer) {
    peer.setProgram(QCoreApplication::applicationDirPath() + "/quillon-peer");
    peer.setArguments({"--manager-text", "Quillon", "--profile-text", "QuillonApp1:peer",
                       "--password", "8061", "--loopback", "--exit-after", "120"});
    peer.start();
    if (!peer.waitForStarted()) return {};
    QDeadlineTimer deadline(10000);
    while (!peer.canReadLine() && !deadline.hasExpired())
        peer.waitForReadyRead(int(deadline.remainingTime()));
    const QJsonObject ready = QJsonDocument::fromJson(peer.readLine()).object();
    return ready.value("event").toString() == "ready" ? ready : QJsonObject{};
}

}  // namespace quillon::testing
