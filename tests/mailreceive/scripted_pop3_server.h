#pragma once

#include <QList>
#include <QMutex>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

namespace quillon::testing {

// A POP3 server on a thread of its own that follows a script, for faults dovecot does not make.
// The POP3 calls block their thread, so the server must not share it. It stops with the object.
class ScriptedPop3Script : public QObject {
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

    explicit ScriptedPop3Script(Fault scripted) : fault(scripted) {}

    // On the server's thread.
    void listen() {
        auto* listener = new QTcpServer(this);
        listener->listen(QHostAddress::LocalHost);
        port = listener->serverPort();
        connect(listener, &QTcpServer::newConnection, this, [this, listener] {
            QTcpSocket* client = listener->nextPendingConnection();
            {
                const QMutexLocker lock(&seen);
                ++connections;
            }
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

    quint16 port = 0;
    mutable QMutex seen;
    int connections = 0;
    QList<QByteArray> commands;

private:
    void answer(QTcpSocket* client, const QByteArray& command) {
        {
            const QMutexLocker lock(&seen);
            commands << command;
        }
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

    const Fault fault;
};

class ScriptedPop3Server {
public:
    using Fault = ScriptedPop3Script::Fault;
    static constexpr int trickleEveryMs = ScriptedPop3Script::trickleEveryMs;

    explicit ScriptedPop3Server(Fault fault) : script(new ScriptedPop3Script(fault)) {
        thread.start();
        script->moveToThread(&thread);
        QMetaObject::invokeMethod(
            script, [this] { script->listen(); }, Qt::BlockingQueuedConnection);
    }
    ~ScriptedPop3Server() {
        QMetaObject::invokeMethod(
            script, [this] { delete script; }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }

    quint16 port() const { return script->port; }
    int connections() const {
        const QMutexLocker lock(&script->seen);
        return script->connections;
    }
    QList<QByteArray> commands() const {
        const QMutexLocker lock(&script->seen);
        return script->commands;
    }

private:
    QThread thread;
    ScriptedPop3Script* script;
};

}  // namespace quillon::testing
