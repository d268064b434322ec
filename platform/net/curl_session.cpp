/*
 * Wraps one libcurl easy handle for the mail and web schemes. The constructor sets the timeouts,
 * certificate checks, and the callbacks that collect the body, the headers and the last refusal
 * line. setEndpoint or setUrl then builds the address, optional setters add credentials, upload
 * data, a size cap and a cancel flag, and perform runs the transfer. A rejected address only
 * records setupError_, and perform then returns it without contacting anything. Each perform
 * clears the previous body, headers and reply first.
 */
#include "platform/net/curl_session.h"

#include <QFile>
#include <mutex>

namespace quillon::net {

namespace {

constexpr long kConnectSeconds = 30;
constexpr long kStallSeconds = 120;
constexpr const char* kSchemes = "smtp,smtps,pop3,pop3s,http,https";

// curl_global_init is run only once per process.
void initialiseOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The system's bundle followed by the extra file: OpenSSL trusts every certificate of the
// blob, so the extra CA is added to the system store, not put in its place. Read again only
// when the environment names another file.
QByteArray trustedCertificates(CURL* curl) {
    // The cache is shared by every session in the process, so the mutex guards the path and the
    // bundle together.
    static std::mutex mutex;
    static QByteArray cachedPath, cachedBundle;
    const QByteArray extraPath = qgetenv("QUILLON_CA_FILE");
    std::lock_guard lock(mutex);
    // A path that was tried before returns the cached result, even an empty one from a file that
    // could not be opened; it is not read again until the variable names another file.
    if (extraPath == cachedPath) return cachedBundle;
    cachedPath = extraPath;
    cachedBundle.clear();
    QFile extra(QString::fromLocal8Bit(extraPath));
    // An empty bundle leaves libcurl's own CA settings untouched in the constructor.
    if (extraPath.isEmpty() || !extra.open(QIODevice::ReadOnly)) return cachedBundle;
    char* systemPath = nullptr;
    // When libcurl reports no default bundle, or that bundle can't be read, the blob holds only
    // the extra file.
    if (curl_easy_getinfo(curl, CURLINFO_CAINFO, &systemPath) == CURLE_OK && systemPath) {
        QFile system(QString::fromLocal8Bit(systemPath));
        // The newline keeps the last certificate of the system file apart from the first one of
        // the extra file.
        if (system.open(QIODevice::ReadOnly)) cachedBundle = system.readAll() + '\n';
    }
    cachedBundle += extra.readAll();
    return cachedBundle;
}

// Letters (any script), digits, dots and dashes, or an IPv6 literal in brackets: nothing that
// could end the host part of an address.
bool isPlainHostName(const QString& host) {
    // For example, "[::1]" passes, "[]" fails the size check, and a zone such as "%eth0" fails on
    // '%'.
    if (host.startsWith('[') && host.endsWith(']')) {
        for (const QChar c : host.mid(1, host.size() - 2))
            if (!(c.isDigit() || c == ':' || c == '.' || QString("abcdefABCDEF").contains(c)))
                return false;
        return host.size() > 2;
    }
    for (const QChar c : host)
        if (!(c.isLetterOrNumber() || c == '.' || c == '-')) return false;
    return !host.isEmpty();
}

QString schemeError(const QString& scheme) {
    return QString("Unsupported address scheme \"%1\"").arg(scheme);
}

}  // namespace

CurlSession::CurlSession() {
    initialiseOnce();
    curl_ = curl_easy_init();
    curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, errorBuffer_);
    // Timeouts then don't rely on signals, which matters when sessions run on worker threads.
    curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    // Proxy settings from the environment are ignored for every host.
    curl_easy_setopt(curl_, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, kSchemes);
    curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    // Together with LOW_SPEED_TIME, a transfer that moves less than one byte per second for 120 s
    // is aborted.
    curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray certificates = trustedCertificates(curl_);
    if (!certificates.isEmpty()) {
        // CURL_BLOB_COPY makes libcurl keep its own copy, so the local array may go away.
        curl_blob blob{const_cast<char*>(certificates.constData()),
                       static_cast<size_t>(certificates.size()), CURL_BLOB_COPY};
        curl_easy_setopt(curl_, CURLOPT_CAINFO_BLOB, &blob);
    }
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &CurlSession::writeBody);
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl_, CURLOPT_HEADERFUNCTION, &CurlSession::writeHeader);
    curl_easy_setopt(curl_, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(curl_, CURLOPT_XFERINFOFUNCTION, &CurlSession::onProgress);
    curl_easy_setopt(curl_, CURLOPT_XFERINFODATA, this);
    // Without this the transfer callback, and with it cancelling, is never called.
    curl_easy_setopt(curl_, CURLOPT_NOPROGRESS, 0L);
    // The debug hook only keeps the server's reply lines; what the client sends (AUTH
    // included) is never looked at.
    curl_easy_setopt(curl_, CURLOPT_DEBUGFUNCTION, &CurlSession::onDebug);
    curl_easy_setopt(curl_, CURLOPT_DEBUGDATA, this);
    // VERBOSE is required for libcurl to call the debug function at all.
    curl_easy_setopt(curl_, CURLOPT_VERBOSE, 1L);
}

CurlSession::~CurlSession() { curl_easy_cleanup(curl_); }

bool CurlSession::setEndpoint(const Endpoint& endpoint) {
    static const QStringList known = QString(kSchemes).split(',');
    if (!known.contains(endpoint.scheme)) {
        setupError_ = schemeError(endpoint.scheme);
        return false;
    }
    // The checks use the trimmed host, but the error message further down quotes endpoint.host as
    // it was given.
    const QString host = endpoint.host.trimmed();
    if (!isPlainHostName(host)) {
        setupError_ = host.isEmpty() ? "Invalid server name: none given"
                                     : QString("Invalid server name \"%1\"").arg(host);
        return false;
    }
    // Port 0 is accepted and leaves the URL without a port, so the scheme's default applies.
    if (endpoint.port < 0 || endpoint.port > 65535) {
        setupError_ = QString("Invalid port %1").arg(endpoint.port);
        return false;
    }
    CURLU* url = curl_url();
    bool ok = curl_url_set(url, CURLUPART_SCHEME, endpoint.scheme.toUtf8(), 0) == CURLUE_OK &&
              curl_url_set(url, CURLUPART_HOST, host.toUtf8(), 0) == CURLUE_OK;
    if (ok && endpoint.port > 0)
        ok = curl_url_set(url, CURLUPART_PORT, QByteArray::number(endpoint.port), 0) == CURLUE_OK;
    if (ok && !endpoint.path.isEmpty())
        ok =
            curl_url_set(url, CURLUPART_PATH, endpoint.path.toUtf8(), CURLU_URLENCODE) == CURLUE_OK;
    if (!ok) setupError_ = QString("Invalid server name \"%1\"").arg(endpoint.host);
    // applyUrl runs only when every part was accepted.
    ok = ok && applyUrl(url);
    curl_url_cleanup(url);
    return ok;
}

bool CurlSession::setUrl(const QString& text) {
    CURLU* url = curl_url();
    bool ok =
        curl_url_set(url, CURLUPART_URL, text.trimmed().toUtf8(), CURLU_GUESS_SCHEME) == CURLUE_OK;
    if (!ok) setupError_ = QString("Invalid address \"%1\"").arg(text);
    char* scheme = nullptr;
    if (ok && curl_url_get(url, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK) {
        const QString name = QString::fromUtf8(scheme).toLower();
        curl_free(scheme);
        // Only http and https pass here, although the handle also allows the mail schemes.
        if (name != "http" && name != "https") {
            setupError_ = schemeError(name);
            ok = false;
        }
    }
    ok = ok && applyUrl(url);
    curl_url_cleanup(url);
    if (ok) {
        // Redirects are enabled only for web addresses: at most 10, and only to http or https.
        curl_easy_setopt(curl_, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl_, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(curl_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    }
    return ok;
}

bool CurlSession::applyUrl(CURLU* url) {
    char* text = nullptr;
    // The handle takes the whole URL text rebuilt from its parts.
    if (curl_url_get(url, CURLUPART_URL, &text, 0) != CURLUE_OK) {
        setupError_ = "Invalid address";
        return false;
    }
    curl_easy_setopt(curl_, CURLOPT_URL, text);
    curl_free(text);
    return true;
}

void CurlSession::setCredentials(const QString& user, const QString& password) {
    user_ = user.toUtf8();
    password_ = password.toUtf8();
    curl_easy_setopt(curl_, CURLOPT_USERNAME, user_.constData());
    curl_easy_setopt(curl_, CURLOPT_PASSWORD, password_.constData());
}

void CurlSession::setUpload(const QByteArray& data) {
    // readUpload copies from this member during perform, starting at uploadOffset_.
    upload_ = data;
    uploadOffset_ = 0;
    curl_easy_setopt(curl_, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl_, CURLOPT_READFUNCTION, &CurlSession::readUpload);
    curl_easy_setopt(curl_, CURLOPT_READDATA, this);
    curl_easy_setopt(curl_, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(data.size()));
    // Big attachments go out in fewer, larger writes.
    curl_easy_setopt(curl_, CURLOPT_UPLOAD_BUFFERSIZE, 512L * 1024);
}

void CurlSession::setDownloadLimit(qint64 maxBytes) {
    downloadLimit_ = maxBytes;
    // libcurl can refuse an answer whose announced size is too big, while writeBody enforces the
    // cap when no size is announced.
    curl_easy_setopt(curl_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
}

void CurlSession::setCancelFlag(const std::atomic_bool* cancelled) { cancelled_ = cancelled; }

Outcome CurlSession::perform() {
    Outcome outcome;
    // Address errors are reported here with no transfer at all.
    if (!setupError_.isEmpty()) {
        outcome.code = CURLE_URL_MALFORMAT;
        outcome.error = setupError_;
        return outcome;
    }
    body_.clear();
    headers_.clear();
    lastReply_.clear();
    overLimit_ = false;
    errorBuffer_[0] = '\0';
    // The offset is reset so that a repeated perform sends the whole upload again.
    uploadOffset_ = 0;
    outcome.code = curl_easy_perform(curl_);
    curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &outcome.responseCode);
    outcome.ok = outcome.code == CURLE_OK;
    if (outcome.ok) return outcome;

    // The size check comes before cancelling, so a cap hit is reported as such even when the flag
    // is set too.
    if (overLimit_ || outcome.code == CURLE_FILESIZE_EXCEEDED) {
        outcome.error = QString("The answer is larger than %1 bytes").arg(downloadLimit_);
    } else if (cancelled_ && cancelled_->load()) {
        outcome.error = "Cancelled";
    } else {
        outcome.error = QString::fromUtf8(curl_easy_strerror(outcome.code));
        const QString detail = QString::fromUtf8(errorBuffer_).trimmed();
        // The detail is added only when it says more than the generic text; any kept server
        // refusal follows on its own line.
        if (!detail.isEmpty() && detail != outcome.error) outcome.error += ": " + detail;
        if (!lastReply_.isEmpty()) outcome.error += "\nServer: " + QString::fromUtf8(lastReply_);
    }
    return outcome;
}

size_t CurlSession::writeBody(char* data, size_t size, size_t count, void* self) {
    auto* session = static_cast<CurlSession*>(self);
    const size_t bytes = size * count;
    // A negative limit turns the check off. With a limit of 1000, a body of 900 and a chunk of
    // 200, 1100 is over the limit, so 0 is returned and libcurl aborts the transfer.
    if (session->downloadLimit_ >= 0 &&
        session->body_.size() + static_cast<qint64>(bytes) > session->downloadLimit_) {
        session->overLimit_ = true;
        return 0;
    }
    session->body_.append(data, static_cast<qsizetype>(bytes));
    return bytes;
}

size_t CurlSession::writeHeader(char* data, size_t size, size_t count, void* self) {
    auto* session = static_cast<CurlSession*>(self);
    const size_t bytes = size * count;
    // A redirect's headers are replaced by the next response's.
    if (QByteArray(data, static_cast<qsizetype>(bytes)).startsWith("HTTP/"))
        session->headers_.clear();
    // Past 1 MiB the bytes are still acknowledged but dropped, so the transfer goes on.
    if (session->headers_.size() < 1024 * 1024)
        session->headers_.append(data, static_cast<qsizetype>(bytes));
    return bytes;
}

size_t CurlSession::readUpload(char* buffer, size_t size, size_t count, void* self) {
    auto* session = static_cast<CurlSession*>(self);
    const qsizetype left = session->upload_.size() - session->uploadOffset_;
    // Once the whole upload is sent the chunk becomes 0, which tells libcurl the upload has ended.
    const qsizetype chunk = std::min<qsizetype>(left, static_cast<qsizetype>(size * count));
    memcpy(buffer, session->upload_.constData() + session->uploadOffset_,
           static_cast<size_t>(chunk));
    session->uploadOffset_ += chunk;
    return static_cast<size_t>(chunk);
}

int CurlSession::onProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* session = static_cast<CurlSession*>(self);
    // A nonzero return makes libcurl abort the transfer, and perform then reports "Cancelled".
    return session->cancelled_ && session->cancelled_->load() ? 1 : 0;
}

int CurlSession::onDebug(CURL*, curl_infotype type, char* data, size_t size, void* self) {
    // Only lines received from the server are looked at.
    if (type != CURLINFO_HEADER_IN) return 0;
    auto* session = static_cast<CurlSession*>(self);
    // Each line is cut to at most 512 bytes before it is kept.
    const QByteArray line =
        QByteArray(data, static_cast<qsizetype>(std::min<size_t>(size, 512))).trimmed();
    // The QUIT after a failure answers "221 Bye": the refusal is the reply worth keeping.
    if (line.startsWith('4') || line.startsWith('5') || line.startsWith("-ERR"))
        session->lastReply_ = line;
    return 0;
}

}  // namespace quillon::net
