#pragma once

#include "platform/mail/pop3_client.h"
#include "tests/support/pop3_test_server.h"

namespace quillon::testing {

// The dovecot of this test program, started once before the first test and stopped after the
// last. Each test empties the mailboxes first.
Pop3TestServer& pop3Server();

Pop3Account aliceOn(quint16 port, const QString& host = QStringLiteral("127.0.0.1"));

}  // namespace quillon::testing
