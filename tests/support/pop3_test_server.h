#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace quillon::testing {

// A real dovecot POP3 server on 127.0.0.1 (tests/mailservers/dovecot.sh), started in a folder
// of its own and stopped by its process ids when the object goes. Users alice:alicepw and
// bob:bobpw; a plain port and an implicit-TLS port with a self-signed certificate for
// "localhost" and 127.0.0.1. The ports come from QUILLON_POP3_PORTS ("PLAIN-TLS").
class Pop3TestServer {
public:
    Pop3TestServer();
    ~Pop3TestServer();
    Pop3TestServer(const Pop3TestServer&) = delete;
    Pop3TestServer& operator=(const Pop3TestServer&) = delete;

    bool isRunning() const { return running; }
    quint16 plainPort() const { return plain; }
    quint16 tlsPort() const { return tls; }
    QString caFile() const;

    // Appends a mail to the user's mailbox; POP3 numbers follow the order of the drops.
    void drop(const QString& user, const QByteArray& mail);
    // Empties every mailbox.
    void clear();
    // How many mails the user's mailbox holds, seen or not.
    int storedCount(const QString& user) const;

private:
    QString maildir(const QString& user) const;

    QTemporaryDir folder;
    quint16 plain = 0;
    quint16 tls = 0;
    bool running = false;
    int dropped = 0;
};

}  // namespace quillon::testing
