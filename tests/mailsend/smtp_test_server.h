#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace quillon::testing {

// The SMTP test server that scripts/test.sh starts around the run (tests/mailservers/smtp.sh),
// found through the environment it exports.
struct ReceivedMail {
    QJsonObject envelope;  // mail_from, rcpt_tos, tls, auth_user, auth_mechanism, ...
    QByteArray bytes;      // the DATA exactly as received
};

class SmtpTestServer {
public:
    // False when the environment names no running server.
    static bool available();
    static QString missingHint();
    static int plainPort();   // STARTTLS offered, login required
    static int tlsPort();     // TLS from the first byte, login required
    static int openPort();    // plain, login offered but not required
    static QString caFile();  // the server's self-signed certificate

    // Every message whose MAIL FROM is `sender`, oldest first. Tests use senders of their own,
    // so programs running side by side never see each other's mail.
    static QList<ReceivedMail> receivedFrom(const QString& sender);
};

}  // namespace quillon::testing
