/*
 * Runs sendSmtp against the external SMTP test server and checks what that server recorded, found
 * through SmtpTestServer. Each test sends from a fresh random sender and reads back only mail from
 * that sender, so runs side by side never mix. SetUp fails the test when the environment names no
 * server, and it points QUILLON_CA_FILE at the server's certificate; TearDown clears that variable
 * again. request() maps the port as typed to the server's real port, so port-dependent choices
 * such as implicit TLS can be tested on local ports.
 */
#include "platform/mail/smtp_client.h"

#include <gtest/gtest.h>

#include <QUuid>

#include "tests/mailsend/smtp_test_server.h"

namespace quillon::mail {
namespace {

using testing::SmtpTestServer;

const QByteArray kMessage = "Subject: test\r\n\r\nHello\r\n";

QString uniqueSender() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces) + "@sender.test";
}

class SmtpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!SmtpTestServer::available())
            GTEST_FAIL() << SmtpTestServer::missingHint().toStdString();
        qputenv("QUILLON_CA_FILE", SmtpTestServer::caFile().toLocal8Bit());
    }
    void TearDown() override { qunsetenv("QUILLON_CA_FILE"); }

    // A request for `port` as the user typed it, reaching the test server's `serverPort`.
    SmtpRequest request(int port, int serverPort) const {
        SmtpRequest r;
        r.host = "localhost";
        r.port = port;
        r.user = "alice";
        r.password = "alicepw";
        r.from = sender;
        r.recipients = {"one@example.test", "two@example.test"};
        r.message = kMessage;
        r.connectTo = {QString("localhost:%1:127.0.0.1:%2").arg(port).arg(serverPort)};
        return r;
    }

    // Each fixture instance draws its own sender, so the failure cases can check that nothing from
    // it arrived.
    const QString sender = uniqueSender();
};

TEST_F(SmtpClientTest, DeliversEnvelopeAndBytesUnchanged) {
    SmtpRequest r = request(25, SmtpTestServer::plainPort());
    // The lines starting with a dot, plus 200 lines of 76 characters, check that dot handling on
    // the wire is undone and that the server stores the bytes exactly as given, with recipients in
    // their order.
    r.message = "Subject: x\r\n\r\n.leading dot\r\n..two\r\n";
    for (int line = 0; line < 200; ++line) r.message += QByteArray(76, 'a') + "\r\n";
    const net::Outcome outcome = sendSmtp(r);
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    const auto received = SmtpTestServer::receivedFrom(sender);
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0].bytes, r.message);
    EXPECT_EQ(received[0].envelope.value("rcpt_tos").toVariant().toStringList(), r.recipients);
}

TEST_F(SmtpClientTest, TlsOnlyFromTheFirstByteOnPort465) {
    struct Case {
        int port;
        int serverPort;
        const char* tls;
    };
    // Only 465 must run TLS from the first byte. Ports 25 and 587 reach the plain server and must
    // be recorded without TLS, even though that server offers STARTTLS.
    for (const Case& c : {Case{465, SmtpTestServer::tlsPort(), "implicit"},
                          Case{25, SmtpTestServer::plainPort(), "none"},
                          Case{587, SmtpTestServer::plainPort(), "none"}}) {
        SCOPED_TRACE(c.port);
        const QString from = uniqueSender();
        SmtpRequest r = request(c.port, c.serverPort);
        r.from = from;
        const net::Outcome outcome = sendSmtp(r);
        ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
        const auto received = SmtpTestServer::receivedFrom(from);
        ASSERT_EQ(received.size(), 1);
        EXPECT_EQ(received[0].envelope.value("tls").toString(), c.tls);
    }
}

TEST_F(SmtpClientTest, LoginKinds) {
    struct Case {
        SmtpLogin login;
        QJsonValue user;
    };
    for (const Case& c : {Case{SmtpLogin::SimpleLogin, "alice"}, Case{SmtpLogin::None, {}}}) {
        const QString from = uniqueSender();
        // The open port does not require login, so both kinds succeed; the server records alice
        // only for SimpleLogin.
        SmtpRequest r = request(25, SmtpTestServer::openPort());
        r.from = from;
        r.login = c.login;
        const net::Outcome outcome = sendSmtp(r);
        ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
        const auto received = SmtpTestServer::receivedFrom(from);
        ASSERT_EQ(received.size(), 1);
        EXPECT_EQ(received[0].envelope.value("auth_user"), c.user);
    }
}

TEST_F(SmtpClientTest, FailuresNameTheirCauseAndDeliverNothing) {
    struct Case {
        const char* what;
        std::function<void(SmtpRequest&)> change;
        const char* inError;
    };
    // Each change breaks one step: 535 for rejected credentials, 530 when login is skipped on a
    // server that requires it, 550 and 554 when the server refuses the recipient or the data, a
    // port with nothing listening, and TLS on 465 without the trusted certificate.
    const Case cases[] = {
        {"wrong password", [](SmtpRequest& r) { r.password = "wrong"; }, "535"},
        {"no login", [](SmtpRequest& r) { r.login = SmtpLogin::None; }, "530"},
        {"refused recipient", [](SmtpRequest& r) { r.recipients = {"reject-rcpt@example.test"}; },
         "550"},
        {"refused data", [](SmtpRequest& r) { r.recipients = {"reject-data@example.test"}; },
         "554"},
        {"closed port", [](SmtpRequest& r) { r.connectTo = {"localhost:25:127.0.0.1:48999"}; },
         "connect"},
        {"self-signed without the CA",
         [](SmtpRequest& r) {
             qunsetenv("QUILLON_CA_FILE");
             r.port = 465;
             r.connectTo = {QString("localhost:465:127.0.0.1:%1").arg(SmtpTestServer::tlsPort())};
         },
         "certificate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again before every case because the last case's change unsets it.
        qputenv("QUILLON_CA_FILE", SmtpTestServer::caFile().toLocal8Bit());
        SmtpRequest r = request(25, SmtpTestServer::plainPort());
        c.change(r);
        const net::Outcome outcome = sendSmtp(r);
        EXPECT_FALSE(outcome.ok);
        EXPECT_TRUE(outcome.error.contains(c.inError, Qt::CaseInsensitive))
            << outcome.error.toStdString();
        // No error may echo the password.
        EXPECT_FALSE(outcome.error.contains("alicepw"));
        // Every case keeps the fixture's sender, so nothing may have arrived from it.
        EXPECT_TRUE(SmtpTestServer::receivedFrom(sender).isEmpty());
    }
}

// Hosts carrying a path, credentials or nothing at all, a recipient that smuggles in a line break
// and a second command, and a recipient without an at sign must all be refused up front with an
// error starting with "Invalid".
TEST(SmtpRequestChecks, TypedHostsAndAddressesCannotInjectAnything) {
    struct Case {
        QString host;
        QString recipient;
    };
    for (const Case& c : {Case{"localhost/path?x", "a@example.test"},
                          Case{"user:pw@localhost", "a@example.test"}, Case{"", "a@example.test"},
                          Case{"localhost", "a@example.test>\r\nRCPT TO:<b@example.test"},
                          Case{"localhost", "no-at-sign"}}) {
        SmtpRequest r;
        r.host = c.host;
        r.port = 1;  // nothing listens: a request that got through would fail differently
        r.from = "me@example.test";
        r.recipients = {c.recipient};
        const net::Outcome outcome = sendSmtp(r);
        EXPECT_FALSE(outcome.ok);
        EXPECT_TRUE(outcome.error.startsWith("Invalid")) << outcome.error.toStdString();
    }
}

}  // namespace
}  // namespace quillon::mail
