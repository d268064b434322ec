#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>

#include "platform/net/curl_session.h"

namespace quillon::mail {

enum class SmtpLogin { None, SimpleLogin };

// One message to hand to an SMTP server. Port 465 means TLS from the first byte; every other
// port is a plain connection on which STARTTLS is never requested. None sends no AUTH even when
// the server offers it; SimpleLogin authenticates with user and password when the server offers
// AUTH.
struct SmtpRequest {
    QString host;
    int port = 25;
    SmtpLogin login = SmtpLogin::SimpleLogin;
    QString user;
    QString password;
    QString from;            // bare address for MAIL FROM
    QStringList recipients;  // bare addresses, one RCPT each, in this order
    QByteArray message;      // the complete message with CRLF line ends
    // libcurl CONNECT_TO entries ("host:port:host2:port2"): lets tests reach their own
    // server while the address keeps the port the user typed. Empty in the program.
    QStringList connectTo;
};

// The scheme the port calls for: "smtps" for exactly 465, else "smtp".
QString smtpScheme(int port);

// Sends on a fresh connection and closes it, blocking; never throws. A bare address with a
// line break or without "@" is refused before anything is sent.
net::Outcome sendSmtp(const SmtpRequest& request, const std::atomic_bool* cancelled = nullptr);

}  // namespace quillon::mail
