/*
 * Checks the addresses of an SmtpRequest, then hands the message to one CurlSession configured for
 * SMTP and returns its outcome. Any bad address is turned down with a refused outcome before a
 * session exists, so no connection is made. The recipient and route lists are built here and freed
 * only after perform returns.
 */
#include "platform/mail/smtp_client.h"

namespace quillon::mail {

namespace {

constexpr int kImplicitTlsPort = 465;

// An address passes when it holds an '@' and no control character (below 0x20 or DEL) and no angle
// bracket.
bool isSafeAddress(const QString& address) {
    if (!address.contains('@')) return false;
    for (const QChar c : address)
        if (c.unicode() < 0x20 || c == QChar(0x7f) || c == '<' || c == '>') return false;
    return true;
}

// The code marks a request that was rejected before any connection was made.
net::Outcome refused(const QString& text) {
    net::Outcome outcome;
    outcome.code = CURLE_BAD_FUNCTION_ARGUMENT;
    outcome.error = text;
    return outcome;
}

}  // namespace

// For example, 465 gives "smtps" and 587 gives "smtp".
QString smtpScheme(int port) { return port == kImplicitTlsPort ? "smtps" : "smtp"; }

net::Outcome sendSmtp(const SmtpRequest& request, const std::atomic_bool* cancelled) {
    if (!isSafeAddress(request.from))
        return refused(QString("Invalid sender address \"%1\"").arg(request.from));
    if (request.recipients.isEmpty()) return refused("No recipient address");
    for (const QString& recipient : request.recipients)
        if (!isSafeAddress(recipient))
            return refused(QString("Invalid recipient address \"%1\"").arg(recipient));

    net::CurlSession session;
    if (!session.setEndpoint({smtpScheme(request.port), request.host, request.port, {}}))
        return refused(session.lastError());
    CURL* curl = session.handle();
    // STARTTLS is never asked for, so a plain port stays plain, and smtps still gets TLS from its
    // scheme.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_NONE));
    // With None no user name is set, so libcurl sends no AUTH.
    if (request.login == SmtpLogin::SimpleLogin)
        session.setCredentials(request.user, request.password);

    const QByteArray from = request.from.toUtf8();
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_slist* rcpt = nullptr;
    for (const QString& recipient : request.recipients)
        rcpt = curl_slist_append(rcpt, recipient.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    curl_slist* connectTo = nullptr;
    for (const QString& route : request.connectTo)
        connectTo = curl_slist_append(connectTo, route.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_CONNECT_TO, connectTo);
    session.setUpload(request.message);
    session.setCancelFlag(cancelled);

    const net::Outcome outcome = session.perform();
    // The lists are freed only after perform because libcurl reads them during the transfer.
    curl_slist_free_all(rcpt);
    curl_slist_free_all(connectTo);
    return outcome;
}

}  // namespace quillon::mail
