/*
 * Tests Pop3Session directly, first against the shared POP3 test server and then against a
 * ScriptedPop3Server that drops the connection, stalls or trickles bytes. Session message numbers
 * start at 1, and a session that failed once stays closed without reconnecting. The fixture unsets
 * QUILLON_CA_FILE both before and after each test, so the CA file set by the TLS test cannot reach
 * another test.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "platform/mail/pop3_client.h"
#include "tests/mailreceive/fixture_mails.h"
#include "tests/mailreceive/mail_server.h"
#include "tests/mailreceive/scripted_pop3_server.h"
#include "tests/support/qt_printers.h"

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
        // aliceOn does not set implicitTls, so it is set here for the server's TLS port.
        Pop3Account account = aliceOn(server.tlsPort(), host);
        account.implicitTls = true;
        return account;
    }

    Pop3TestServer& server = pop3Server();
};

TEST_F(Pop3SessionTest, CountsListsAndFetchesWithoutDeleting) {
    // Body lines start with a dot and one line is a lone dot. message(3) must return these bytes
    // unchanged, so the session has to undo POP3 dot-stuffing and find the real end of the answer.
    const QByteArray dotted =
        crlf("From: a@example.org\nSubject: dots\n\n.leading dot\n..two dots\n.\nlast line\n");
    server.drop("alice", simpleMail("one"));
    server.drop("alice", simpleMail("two"));
    server.drop("alice", dotted);

    Pop3Session session;
    ASSERT_TRUE(session.open(aliceOn(server.plainPort()))) << session.error().toStdString();
    EXPECT_FALSE(session.isEncrypted());
    EXPECT_EQ(session.messageCount(), 3);
    // headers returns only the header block: the Subject line is present but the body line of
    // simpleMail is not.
    const auto headers = session.headers(2);
    ASSERT_TRUE(headers);
    EXPECT_TRUE(headers->contains("Subject: two\r\n"));
    EXPECT_FALSE(headers->contains("Hello two"));
    EXPECT_EQ(session.message(3), dotted);
    EXPECT_EQ(session.message(1), simpleMail("one"));
    session.close();

    // After close the server still stores three mails.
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

    // Without QUILLON_CA_FILE the server's certificate is rejected and the error says so.
    EXPECT_FALSE(session.open(aliceOverTls("127.0.0.1")));
    EXPECT_TRUE(session.error().contains("certificate")) << session.error().toStdString();

    qputenv("QUILLON_CA_FILE", server.caFile().toUtf8());
    // With the server's CA file both the address and the name connect, and the same session object
    // is opened again on each pass.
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

    // Listening picks a free local port, and closing it at once leaves a port whose connection is
    // refused.
    QTcpServer unused;  // a port that nobody listens on once the server is gone
    ASSERT_TRUE(unused.listen(QHostAddress::LocalHost));
    const quint16 closedPort = unused.serverPort();
    unused.close();
    EXPECT_FALSE(session.open(aliceOn(closedPort)));
    EXPECT_TRUE(session.error().contains("refused")) << session.error().toStdString();

    Pop3Account broken = aliceOn(server.plainPort());
    // A password holding CR LF must make open fail, which leaves the count at zero.
    broken.password = "pw\r\nDELE 1";
    EXPECT_FALSE(session.open(broken));
    EXPECT_FALSE(session.messageCount());
}

TEST_F(Pop3SessionTest, AFailedFetchClosesTheSessionForGood) {
    server.drop("alice", simpleMail("one"));
    Pop3Session session;
    ASSERT_TRUE(session.open(aliceOn(server.plainPort())));
    // Only message 1 exists, so asking for 2 fails and closes the session.
    EXPECT_FALSE(session.message(2));
    EXPECT_FALSE(session.isOpen());
    EXPECT_FALSE(session.message(1));  // message numbers never carry over to a new connection
    EXPECT_FALSE(session.messageCount());
}

TEST(Pop3SessionFaults, AConnectionTheServerDroppedIsNeverReopened) {
    ScriptedPop3Server server(ScriptedPop3Server::Fault::DropAfterStat);
    Pop3Session session;
    ASSERT_TRUE(session.open(aliceOn(server.port())));
    // The scripted server closes the connection after answering STAT. headers then fails with an
    // error about the closed connection, message fails too, and the single connection shows that
    // no reconnect was tried.
    EXPECT_EQ(session.messageCount(), 2);
    EXPECT_FALSE(session.headers(1));
    EXPECT_TRUE(session.error().contains("closed")) << session.error().toStdString();
    EXPECT_FALSE(session.message(1));
    EXPECT_EQ(server.connections(), 1);
}

TEST(Pop3SessionFaults, AStalledAnswerEndsAtTheLimit) {
    ScriptedPop3Server server(ScriptedPop3Server::Fault::StallOnRetr);
    Pop3Session session;
    // With a 300 ms silence limit the stalled RETR fails, and the session closes without having
    // sent DELE 1.
    session.setTimeLimits(2000, 300);
    ASSERT_TRUE(session.open(aliceOn(server.port())));
    EXPECT_FALSE(session.message(1));
    EXPECT_TRUE(session.error().contains("stopped answering")) << session.error().toStdString();
    EXPECT_FALSE(session.isOpen());
    EXPECT_FALSE(server.commands().contains("DELE 1"));
}

TEST(Pop3SessionFaults, ATrickledAnswerEndsAtItsDeadline) {
    using Fault = ScriptedPop3Server::Fault;
    const struct {
        Fault fault;
        const char* answer;
    } cases[] = {{Fault::TrickleGreeting, "its greeting"},
                 {Fault::TrickleTop, "its answer to TOP"},
                 {Fault::TrickleRetr, "its answer to RETR"}};
    // TrickleGreeting makes open itself fail, while TrickleTop and TrickleRetr let open succeed
    // and then fail the later headers or message call.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        ScriptedPop3Server server(c.fault);
        Pop3Session session;
        // Bytes keep coming well within the silence limit: only the deadline can end it.
        session.setTimeLimits(1500, 5 * ScriptedPop3Server::trickleEveryMs);
        session.setDeadlineRule(1500, 1'000'000'000);
        QElapsedTimer clock;
        clock.start();
        const bool opened = session.open(aliceOn(server.port()));
        if (c.fault == Fault::TrickleTop) {
            EXPECT_FALSE(session.headers(1));
        } else if (c.fault == Fault::TrickleRetr) {
            EXPECT_FALSE(session.message(1));
        }
        EXPECT_EQ(opened, c.fault != Fault::TrickleGreeting);
        // Staying under 3500 ms shows the deadline ended the answer. The error names the server's
        // address and port and which answer did not finish.
        EXPECT_LT(clock.elapsed(), 3500);
        EXPECT_EQ(session.error(),
                  QString("POP3 server 127.0.0.1:%1 did not finish %2 within 2 seconds.")
                      .arg(server.port())
                      .arg(c.answer));
        EXPECT_FALSE(session.isOpen());
    }
}

}  // namespace
}  // namespace quillon::testing
