#pragma once

#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace quillon::testing {

// A POP3 server in the test's own thread that follows a script of its own, for faults dovecot
// does not make. It stops with the object.
class ScriptedPop3Server : public QObject {
public:
    enum class Fault {
        DropAfterStat,     // closes the connection after answering STAT
        StallOnRetr,       // starts the message and then says nothing more
        TrickleGreeting,   // greets one byte at a time, without end
        TrickleTop,        // answers TOP one byte at a time, without end
        TrickleRetr,       // gives a small size for LIST, then answers RETR one byte at a time
        ClaimsTwoBillion,  // says STAT 2 000 000 000 and lists every one of them at once
    };
    static constexpr int trickleEveryMs = 100;

    explicit ScriptedPop3Server(Fault scripted) : fault(scripted) {
        listener.listen(QHostAddress::LocalHost);
        connect(&listener, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* client = listener.nextPendingConnection();
            ++connections;
            if (this->fault == Fault::TrickleGreeting) {
                trickle(client, "+OK");
                return;
            }
            client->write("+OK ready\r\n");
            connect(client, &QTcpSocket::readyRead, client, [this, client] {
                while (client->canReadLine()) answer(client, client->readLine().trimmed());
            });
        });
    }

    quint16 port() const { return listener.serverPort(); }
    int connections = 0;
    QList<QByteArray> commands;

private:
    void answer(QTcpSocket* client, const QByteArray& command) {
        commands << command;
        const QByteArray number = command.split(' ').value(1);
        if (command.startsWith("STAT")) {
            client->write(fault == Fault::ClaimsTwoBillion ? "+OK 2000000000 0\r\n"
                                                           : "+OK 2 20\r\n");
            if (fault == Fault::DropAfterStat) client->disconnectFromHost();
        } else if (command.startsWith("LIST")) {
            client->write("+OK " + number + " 20\r\n");
        } else if (command.startsWith("TOP") && fault == Fault::TrickleTop) {
            trickle(client, "+OK\r\nSubject: ");
        } else if (command.startsWith("TOP")) {
            client->write("+OK\r\nSubject: " + number + "\r\n\r\n.\r\n");
        } else if (command.startsWith("RETR") && fault == Fault::StallOnRetr) {
            client->write("+OK 10 octets\r\nSubject: x\r\n");
        } else if (command.startsWith("RETR") && fault == Fault::TrickleRetr) {
            trickle(client, "+OK\r\nSubject: ");
        } else {
            client->write("+OK\r\n");
        }
    }

    // Writes `start`, then one more byte every trickleEveryMs until the client goes.
    static void trickle(QTcpSocket* client, const QByteArray& start) {
        client->write(start);
        auto* drip = new QTimer(client);
        connect(drip, &QTimer::timeout, client, [client] { client->write("x"); });
        drip->start(trickleEveryMs);
    }

    QTcpServer listener;
    const Fault fault;
};

}  // namespace quillon::testing
