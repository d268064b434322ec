/*
 * Fetches a page's source over http or https with libcurl and decodes it to text, with two helpers
 * used around the fetch. fetch() refuses other schemes, turns redirects off, bounds time and size
 * by the given limits, attaches the cookie jar and honours the cancel flag. Any response outside
 * 2xx fails with its status text; a successful body is decoded with the charset named in the
 * headers, or UTF-8 when none is named.
 */
#include "help/page_source.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

#include "platform/net/cookie_jar.h"
#include "platform/net/curl_session.h"

namespace quillon::pagesource {

namespace {

constexpr char kUserAgent[] = "Mozilla/3.0 (compatible; Indy Library)";
constexpr char kAccept[] =
    "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";

// Frees the header list on every return from fetch.
struct HeaderList {
    curl_slist* list = nullptr;
    ~HeaderList() { curl_slist_free_all(list); }
};

// "404 Not Found" from the status line of the last response.
QString statusText(const QByteArray& headers, long code) {
    // Takes the first header line: "HTTP/1.1 404 Not Found" gives "404 Not Found", and a line with
    // no space falls back to the numeric code.
    const QByteArray line = headers.left(headers.indexOf('\n')).trimmed();
    const qsizetype space = line.indexOf(' ');
    return space > 0 ? QString::fromLatin1(line.mid(space + 1)) : QString::number(code);
}

QString decoded(const QByteArray& body, const QString& charset) {
    QStringDecoder decoder(charset.isEmpty() ? "UTF-8" : charset.toLatin1().constData());
    // An unknown charset name gives an invalid decoder, replaced here by UTF-8.
    if (!decoder.isValid()) decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(body);
}

FetchResult failure(const QString& address, const QString& cause) {
    return {false, QString(), QString("Could not fetch \"%1\": %2").arg(address, cause)};
}

}  // namespace

FetchResult fetch(const QString& address, net::CookieJar& cookies, const FetchLimits& limits,
                  const std::atomic_bool* cancelled) {
    const QString scheme = QUrl(address.trimmed()).scheme().toLower();
    // Checked before any network work, so an ftp or file address fails at once with this message.
    if (scheme != "http" && scheme != "https")
        return failure(address, "only http and https addresses are fetched");

    net::CurlSession session;
    if (!session.setUrl(address)) return failure(address, session.lastError());
    CURL* curl = session.handle();
    // Redirects are not followed, so a 301 or 302 ends as a failure with its status text.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, kUserAgent);
    HeaderList headers;
    headers.list = curl_slist_append(nullptr, kAccept);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.list);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(limits.connectSeconds));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(limits.totalSeconds));
    // Large pages arrive in fewer, larger pieces.
    curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, 512L * 1024);
    session.setDownloadLimit(limits.maxBytes);
    session.setCancelFlag(cancelled);
    cookies.attach(session);

    const net::Outcome outcome = session.perform();
    if (!outcome.ok) return failure(address, outcome.error);
    // Only 200 to 299 succeed; a 204 succeeds with empty text.
    if (outcome.responseCode < 200 || outcome.responseCode > 299)
        return failure(address, statusText(session.headers(), outcome.responseCode));
    return {true, decoded(session.body(), charsetOf(session.headers())), QString()};
}

QString charsetOf(const QByteArray& headers) {
    // Finds a charset parameter after a semicolon on any line starting with Content-Type, quotes
    // optional; "Content-Type: text/html; charset=\"UTF-8\"" gives UTF-8, and the first matching
    // line wins.
    static const QRegularExpression contentType(
        R"(^content-type:[^\r\n]*?;\s*charset\s*=\s*"?([A-Za-z0-9._:+-]+))",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = contentType.match(QString::fromLatin1(headers));
    return match.hasMatch() ? match.captured(1) : QString();
}

// The newline and everything after it are kept; mail text with no newline is replaced whole.
// Example: "hi\nthere" with source "S" gives "S\nthere".
QString withSourceAsFirstLine(const QString& mailText, const QString& source) {
    const qsizetype lineEnd = mailText.indexOf('\n');
    return lineEnd < 0 ? source : source + mailText.mid(lineEnd);
}

}  // namespace quillon::pagesource
