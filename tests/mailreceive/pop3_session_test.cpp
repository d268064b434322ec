#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

#include "platform/mail/pop3_client.h"
#include "tests/mailreceive/fixture_mails.h"
#include "tests/mailreceive/mail_server.h"

namespace quillon::testing {
namespace {

class Pop3SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        pop3Server().clear();
        qunsetenv("QUILLON_CA_FILE");
    }
    void TearDown() override { qunsetenv("QUILLON_CA_FILE"); }

    Pop3Account aliceOverTls(const QString& host) {
        Pop3Account account = aliceOn(server.tlsPort(), host);
        account.implicitTls = true;
        return account;
    }

    Pop3TestServer& server = pop3Server();
};

TEST_F(Pop3SessionTest, CountsListsAndFetchesWithoutDeleting) {
    const QByteArray dotted =
        crlf("From: a@example.org\nSubject: dots\n\n.leading dot\n..two dots\n.\nlast line\n");
    server.drop("alice", simpleMail("one"));
    server.drop("alice", simpleMail("two"));
    server.drop("alice", dotted);

    Pop3Session session;
    ASSERT_TRUE(session.open(aliceOn(server.plainPort()))) << session.error().toStdString();
    EXPECT_FALSE(session.isEncrypted());
    EXPECT_EQ(session.messageCount(), 3);
    const auto headers = session.headers(2);
    ASSERT_TRUE(headers);
    EXPECT_TRUE(headers->contains("Subject: two\r\n"));
    EXPECT_FALSE(headers->contains("Hello two"));
    EXPECT_EQ(session.message(3), dotted);
    EXPECT_EQ(session.message(1), simpleMail("one"));
    session.close();

    EXPECT_EQ(server.storedCount("alice"), 3);
    Pop3Session again;
    ASSERT_TRUE(again.open(aliceOn(server.plainPort())));
    EXPECT_EQ(again.messageCount(), 3);
}

TEST_F(Pop3SessionTest, EmptyMailboxCountsZero) {
    Pop3Session session;
    ASSERT_TRUE(session.open(aliceOn(server.plainPort())));
    EXPECT_EQ(session.messageCount(), 0);
}

TEST_F(Pop3SessionTest, ImplicitTlsVerifiesTheCertificateAndHostName) {
    server.drop("alice", simpleMail("secret"));
    Pop3Session session;

    EXPECT_FALSE(session.open(aliceOverTls("127.0.0.1")));
    EXPECT_TRUE(session.error().contains("certificate")) << session.error().toStdString();

    qputenv("QUILLON_CA_FILE", server.caFile().toUtf8());
    for (const QString host : {"127.0.0.1", "localhost"}) {
        ASSERT_TRUE(session.open(aliceOverTls(host))) << session.error().toStdString();
        EXPECT_TRUE(session.isEncrypted());
        EXPECT_EQ(session.message(1), simpleMail("secret"));
    }
}

TEST_F(Pop3SessionTest, LoginAndConnectFailuresCloseTheSession) {
    Pop3Session session;
    Pop3Account wrong = aliceOn(server.plainPort());
    wrong.password = "nope";
    EXPECT_FALSE(session.open(wrong));
    EXPECT_TRUE(session.error().contains("PASS")) << session.error().toStdString();
    EXPECT_FALSE(session.isOpen());

    QTcpServer unused;  // a port that nobody listens on once the server is gone
    ASSERT_TRUE(unused.listen(QHostAddress::LocalHost));
    const quint16 closedPort = unused.serverPort();
    unused.close();
    EXPECT_FALSE(session.open(aliceOn(closedPort)));
    EXPECT_TRUE(session.error().contains("refused")) << session.error().toStdString();

    Pop3Account broken = aliceOn(server.plainPort());
    broken.password = "pw\r\nDELE 1";
    EXPECT_FALSE(session.open(broken));
    EXPECT_FALSE(session.messageCount());
}

TEST_F(Pop3SessionTest, AFailedFetchClosesTheSessionForGood) {
    server.drop("alice", simpleMail("one"));
    Pop3Session session;
    ASSERT_TRUE(session.open(aliceOn(server.plainPort())));
    EXPECT_FALSE(session.message(2));
    EXPECT_FALSE(session.isOpen());
    EXPECT_FALSE(session.message(1));  // message numbers never carry over to a new connection
    EXPECT_FALSE(session.messageCount());
}

// A POP3 server that follows a script of its own, for faults dovecot does not make.
class ScriptedPop3Server : public QObject {
public:
    enum class Fault { DropAfterStat, StallOnRetr };

    explicit ScriptedPop3Server(Fault fault) : fault(fault) {
        listener.listen(QHostAddress::LocalHost);
        connect(&listener, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* client = listener.nextPendingConnection();
            ++connections;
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
        if (command.startsWith("STAT")) {
            client->write("+OK 2 20\r\n");
            if (fault == Fault::DropAfterStat) client->disconnectFromHost();
        } else if (command.startsWith("RETR") && fault == Fault::StallOnRetr) {
            client->write("+OK 10 octets\r\nSubject: x\r\n");
        } else {
            client->write("+OK\r\n");
        }
    }

    QTcpServer listener;
    const Fault fault;
};

TEST(Pop3SessionFaults, AConnectionTheServerDroppedIsNeverReopened) {
    ScriptedPop3Server server(ScriptedPop3Server::Fault::DropAfterStat);
    Pop3Session session;
    ASSERT_TRUE(session.open(aliceOn(server.port())));
    EXPECT_EQ(session.messageCount(), 2);
    EXPECT_FALSE(session.headers(1));
    EXPECT_TRUE(session.error().contains("closed")) << session.error().toStdString();
    EXPECT_FALSE(session.message(1));
    EXPECT_EQ(server.connections, 1);
}

TEST(Pop3SessionFaults, AStalledAnswerEndsAtTheLimit) {
    ScriptedPop3Server server(ScriptedPop3Server::Fault::StallOnRetr);
    Pop3Session session;
    session.setTimeLimits(2000, 300);
    ASSERT_TRUE(session.open(aliceOn(server.port())));
    EXPECT_FALSE(session.message(1));
    EXPECT_TRUE(session.error().contains("stopped answering")) << session.error().toStdString();
    EXPECT_FALSE(session.isOpen());
    EXPECT_FALSE(server.commands.contains("DELE 1"));
}

}  // namespace
}  // namespace quillon::testing
