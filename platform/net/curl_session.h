#pragma once

#include <curl/curl.h>

#include <QByteArray>
#include <QString>
#include <atomic>

namespace quillon::net {

// One libcurl transfer. Every network request of the program (SMTP, POP3, HTTP) goes through a
// session of its own; sessions share nothing, so each may run on any one thread.
//
// What a fresh session already holds:
// - certificates: peers and host names are verified against the system's CA store; when the
//   environment names a file in QUILLON_CA_FILE, the certificates in it are trusted as well;
// - time limits: connecting gives up after 30 s, a transfer that moves no byte for 120 s fails;
// - no signals, no proxy from the environment, no credentials.
// The address is set through setUrl()/setEndpoint(), both built with libcurl's URL API, so a
// host typed by the user can neither change the scheme nor smuggle in a path or credentials.
// Credentials go through setCredentials() only: never into a URL, never into an error text.
//
// perform() runs the transfer to its end, blocking, and never throws. Its Outcome carries
// libcurl's message, libcurl's detail and the server's refusal, ready to show the user.
// Protocol options that this class does not cover are set on handle() before perform().
struct Endpoint {
    QString scheme;  // "smtp", "smtps", "pop3", "pop3s", "http" or "https"
    QString host;
    int port = 0;  // 0: the scheme's own port
    QString path;  // may be empty
};

struct Outcome {
    bool ok = false;
    CURLcode code = CURLE_OK;
    long responseCode = 0;  // HTTP status, or the last SMTP/POP3 reply code
    QString error;          // empty when ok
};

class CurlSession {
public:
    CurlSession();
    ~CurlSession();
    CurlSession(const CurlSession&) = delete;
    CurlSession& operator=(const CurlSession&) = delete;

    // False (and the reason in lastError()) when the parts do not make a valid address or the
    // scheme is not one of the six above.
    bool setEndpoint(const Endpoint& endpoint);
    // A whole typed address; only http and https are accepted.
    bool setUrl(const QString& url);
    void setCredentials(const QString& user, const QString& password);
    // The bytes sent by an upload (SMTP DATA); the session keeps its own copy.
    void setUpload(const QByteArray& data);
    // A download that grows beyond `maxBytes` stops with an error naming the limit.
    void setDownloadLimit(qint64 maxBytes);
    // When the flag turns true the transfer stops soon with "Cancelled".
    void setCancelFlag(const std::atomic_bool* cancelled);

    CURL* handle() const { return curl_; }
    QString lastError() const { return setupError_; }

    Outcome perform();
    // What the transfer downloaded (HTTP body, POP3 listing or message).
    const QByteArray& body() const { return body_; }
    // Response header lines of the last HTTP response, as received.
    const QByteArray& headers() const { return headers_; }
    // The server's last refusal (an SMTP 4xx/5xx or POP3 -ERR line), without its line end.
    const QByteArray& lastServerReply() const { return lastReply_; }

private:
    static size_t writeBody(char* data, size_t size, size_t count, void* self);
    static size_t writeHeader(char* data, size_t size, size_t count, void* self);
    static size_t readUpload(char* buffer, size_t size, size_t count, void* self);
    static int onProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
    static int onDebug(CURL*, curl_infotype type, char* data, size_t size, void* self);
    bool applyUrl(CURLU* url);

    CURL* curl_ = nullptr;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
    QString setupError_;
    QByteArray user_, password_;
    QByteArray upload_;
    qsizetype uploadOffset_ = 0;
    QByteArray body_, headers_, lastReply_;
    qint64 downloadLimit_ = -1;
    bool overLimit_ = false;
    const std::atomic_bool* cancelled_ = nullptr;
};

}  // namespace quillon::net
