/*
 * Keeps one POP3 test server for the whole test program in a gtest global environment, created and
 * checked running before the first test and destroyed after the last. pop3Server hands it out and
 * aliceOn builds alice's login.
 */
#include "tests/mailreceive/mail_server.h"

#include <gtest/gtest.h>

#include <memory>

namespace quillon::testing {

namespace {

std::unique_ptr<Pop3TestServer> server;

class MailServerEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        server = std::make_unique<Pop3TestServer>();
        ASSERT_TRUE(server->isRunning()) << "dovecot did not start";
    }
    void TearDown() override { server.reset(); }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new MailServerEnvironment);

}  // namespace

Pop3TestServer& pop3Server() { return *server; }

Pop3Account aliceOn(quint16 port, const QString& host) {
    return {host, port, QStringLiteral("alice"), QStringLiteral("alicepw")};
}

}  // namespace quillon::testing
