/*
 * Fetches mail over POP3 with blocking calls on one socket. open() connects, with TLS from the
 * start when the account asks for it, reads the greeting and logs in with USER and PASS. Each
 * later request goes through command(), which sends one line and reads the status line and, for
 * list-like answers, the dot-terminated body. All reading goes through receiveMore, which waits in
 * steps of at most pollMs. Between steps it checks for cancelling, for the answer's overall
 * deadline and for a stall. buffer_ holds bytes received but not yet consumed, so one answer's
 * tail can serve the next read. Any failure drops the socket and buffer, so later commands fail
 * until open() is called again.
 */
#include "platform/mail/pop3_client.h"

#include <QSslSocket>
#include <algorithm>

#include "platform/mail/tls_trust.h"

namespace quillon {

namespace {

const QByteArray lineEnd = QByteArrayLiteral("\r\n");
// How long one wait for the server lasts before the cancel flag is looked at again.
constexpr qint64 pollMs = 100;
const QByteArray bodyEnd = QByteArrayLiteral("\r\n.\r\n");

// Undoes the dot-stuffing of a multi-line answer: a line that begins with "." lost its first dot.
QByteArray unstuffed(const QByteArray& raw) {
    QByteArray out;
    out.reserve(raw.size());
    // Example: "a\r\n..b\r\n" copies "a\r\n" (dot + 2 - from = 3 bytes) and resumes past the dot
    // at 4, giving "a\r\n.b\r\n". A leading dot on the first line is dropped the same way.
    qsizetype from = raw.startsWith('.') ? 1 : 0;
    for (qsizetype dot = raw.indexOf("\r\n.", from); dot >= 0; dot = raw.indexOf("\r\n.", from)) {
        out.append(raw.constData() + from, dot + 2 - from);
        from = dot + 3;
    }
    out.append(raw.constData() + from, raw.size() - from);
    return out;
}

// The number after "+OK" and `skipped` more words: STAT's count, LIST's size.
std::optional<qint64> numberIn(const QByteArray& status, int skipped) {
    // "+OK 2 320" with skipped 0 reads "2". A LIST answer "+OK 1 120" with skipped 1 reads "120".
    // A missing, non-numeric or negative word gives none.
    const QList<QByteArray> words = status.simplified().split(' ');
    bool ok = false;
    const qint64 number = words.value(1 + skipped).toLongLong(&ok);
    if (!ok || number < 0) return std::nullopt;
    return number;
}

// CR, LF or NUL in the user name or password would end the USER or PASS line early and start
// another command.
bool holdsLineBreak(const QString& text) {
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) ||
           text.contains(QChar(0));
}

}  // namespace

Pop3Session::Pop3Session(QObject* parent) : QObject(parent) {}

Pop3Session::~Pop3Session() { close(); }

void Pop3Session::setTimeLimits(int connectMs, int stallMs) {
    connectLimitMs_ = connectMs;
    stallLimitMs_ = stallMs;
}

void Pop3Session::setDeadlineRule(int baseMs, qint64 bytesPerSecond) {
    deadlineBaseMs_ = baseMs;
    deadlineBytesPerSecond_ = bytesPerSecond;
}

Pop3Session::Allowance Pop3Session::allowanceFor(const QString& what, qint64 maxBytes,
                                                 qint64 paceBytes) const {
    // With, for example, a base of 30000 ms and 100000 bytes/s, pacing 1048576 bytes gives 30000 +
    // 10485 = 40485 ms for the whole answer.
    const qint64 totalMs = deadlineBaseMs_ + paceBytes * 1000 / deadlineBytesPerSecond_;
    return {maxBytes, totalMs, QDeadlineTimer(totalMs), what};
}

bool Pop3Session::failLate(const Allowance& allowance) {
    // Seconds are rounded up, so 40485 ms is reported as 41.
    return fail(QStringLiteral("%1 did not finish %2 within %3 seconds.")
                    .arg(serverName(), allowance.what)
                    .arg((allowance.totalMs + 999) / 1000));
}

QString Pop3Session::error() const { return lastError_; }

bool Pop3Session::isOpen() const {
    return socket_ && socket_->state() == QAbstractSocket::ConnectedState;
}

bool Pop3Session::isEncrypted() const { return socket_ && socket_->isEncrypted(); }

QString Pop3Session::serverName() const {
    return QStringLiteral("POP3 server %1:%2").arg(host_).arg(port_);
}

// fail() always returns false, so callers can return it directly. The socket and unread bytes are
// dropped, which makes isOpen() false for every later command.
bool Pop3Session::fail(const QString& reason) {
    lastError_ = reason;
    if (socket_) {
        socket_->abort();
        delete socket_;
        socket_ = nullptr;
    }
    buffer_.clear();
    return false;
}

void Pop3Session::close() {
    if (!socket_) return;
    // QUIT is sent only on a live connection. Its answer is not waited for.
    if (isOpen()) {
        socket_->write("QUIT\r\n");
        socket_->flush();
        socket_->disconnectFromHost();
    }
    delete socket_;
    socket_ = nullptr;
    buffer_.clear();
}

bool Pop3Session::open(const Pop3Account& account) {
    close();
    lastError_.clear();
    interrupted_ = false;
    host_ = account.host.trimmed();
    port_ = account.port;
    if (host_.isEmpty()) return fail(QStringLiteral("No POP3 server is set for this account."));
    if (port_ < 1 || port_ > 65535) {
        return fail(QStringLiteral("The POP3 port %1 is not a port number.").arg(port_));
    }
    if (holdsLineBreak(account.user) || holdsLineBreak(account.password)) {
        return fail(QStringLiteral("The POP3 user name or password holds a line break."));
    }

    // The checks above run before any socket exists and fail() leaves nothing behind. A session
    // cancelled before connecting is marked interrupted.
    if (cancelRequested()) return failCancelled();
    // No parent: the socket belongs to the calling thread, which may not be the session's.
    socket_ = new QSslSocket;
    tls_ = account.implicitTls;
    if (tls_) {
        socket_->setSslConfiguration(mailTlsConfiguration());
        socket_->connectToHostEncrypted(host_, static_cast<quint16>(port_));
    } else {
        socket_->connectToHost(host_, static_cast<quint16>(port_));
    }
    // The greeting still counts as connecting.
    const Allowance connecting{maxStatusLineBytes, connectLimitMs_, QDeadlineTimer(connectLimitMs_),
                               QStringLiteral("its greeting")};
    if (!waitForConnection(connecting.deadline)) return false;
    const auto greeting = readStatusLine(connecting);
    if (!greeting) return false;
    if (!greeting->startsWith("+OK")) {
        return fail(QStringLiteral("%1 refused the connection: %2")
                        .arg(serverName(), QString::fromUtf8(*greeting)));
    }
    // Each optional result converts to bool, so PASS is sent only after USER got "+OK". Either
    // refusal leaves its reason in error().
    return command("USER " + account.user.toUtf8(), false) &&
           command("PASS " + account.password.toUtf8(), false);
}

bool Pop3Session::failCancelled() {
    interrupted_ = true;
    return fail(QStringLiteral("Receiving was cancelled."));
}

bool Pop3Session::failConnecting() {
    // A timeout is reported as no answer. Otherwise a refused certificate is named ahead of the
    // socket's own error text.
    if (socket_->error() == QAbstractSocket::SocketTimeoutError) {
        return fail(QStringLiteral("%1 did not answer within %2 seconds.")
                        .arg(serverName())
                        .arg(connectLimitMs_ / 1000));
    }
    QString reason = socket_->errorString();
    if (!socket_->sslHandshakeErrors().isEmpty()) {
        reason = QStringLiteral("its certificate was refused: ") +
                 socket_->sslHandshakeErrors().constFirst().errorString();
    }
    return fail(QStringLiteral("Could not connect to %1: %2").arg(serverName(), reason));
}

bool Pop3Session::waitForConnection(const QDeadlineTimer& deadline) {
    // A connection attempt is given up when its wait ends, so it is waited for in one piece.
    if (!socket_->waitForConnected(int(qMax<qint64>(1, deadline.remainingTime()))))
        return failConnecting();
    // After the TCP connection, the TLS handshake is waited for in pollMs steps, so a cancel is
    // seen within about 100 ms. A false waitForEncrypted on a still-open socket only means the
    // handshake has not finished.
    while (tls_ && !socket_->isEncrypted()) {
        if (cancelRequested()) return failCancelled();
        if (deadline.hasExpired()) {
            return fail(QStringLiteral("%1 did not answer within %2 seconds.")
                            .arg(serverName())
                            .arg(connectLimitMs_ / 1000));
        }
        const qint64 step = qMin(pollMs, qMax<qint64>(1, deadline.remainingTime()));
        if (!socket_->waitForEncrypted(int(step)) && !isOpen()) return failConnecting();
    }
    return true;
}

bool Pop3Session::receiveMore(const Allowance& allowance) {
    // The silence clock restarts on each call, so it limits one gap between arrivals. The
    // allowance deadline limits the whole answer.
    const QDeadlineTimer silence(stallLimitMs_);
    while (socket_->bytesAvailable() == 0 && isOpen()) {
        if (cancelRequested()) return failCancelled();
        if (allowance.deadline.hasExpired()) return failLate(allowance);
        if (silence.hasExpired()) {
            return fail(QStringLiteral("%1 stopped answering for %2 seconds.")
                            .arg(serverName())
                            .arg(stallLimitMs_ / 1000));
        }
        const qint64 step =
            std::min({pollMs, allowance.deadline.remainingTime(), silence.remainingTime()});
        // At least 1 ms is waited, since a remaining time of 0, or -1 for a timer without limit,
        // would otherwise reach waitForReadyRead.
        socket_->waitForReadyRead(int(qMax<qint64>(1, step)));
    }
    if (cancelRequested()) return failCancelled();
    if (allowance.deadline.hasExpired()) return failLate(allowance);
    // Bytes that arrived before the server closed are still taken. Only a closed socket with
    // nothing left to read fails.
    if (socket_->bytesAvailable() > 0) {
        buffer_.append(socket_->readAll());
        return true;
    }
    return fail(QStringLiteral("%1 closed the connection.").arg(serverName()));
}

std::optional<QByteArray> Pop3Session::readStatusLine(const Allowance& allowance) {
    qsizetype end = buffer_.indexOf(lineEnd);
    while (end < 0) {
        if (buffer_.size() > maxStatusLineBytes) {
            fail(QStringLiteral("%1 sent an answer line that is too long.").arg(serverName()));
            return std::nullopt;
        }
        const qsizetype scanned = buffer_.size();
        if (!receiveMore(allowance)) return std::nullopt;
        // The search resumes one byte before the old end, so a "\r" at the end of one read and a
        // "\n" at the start of the next are still found.
        end = buffer_.indexOf(lineEnd, qMax<qsizetype>(0, scanned - 1));
    }
    // The line is returned without its CRLF. Anything after it stays in buffer_ for the next read.
    QByteArray line = buffer_.left(end);
    buffer_.remove(0, end + lineEnd.size());
    return line;
}

std::optional<QByteArray> Pop3Session::readMultiLineBody(const Allowance& allowance) {
    // A body that is only the terminating ".\r\n" is an empty answer. The general search below
    // needs a CRLF before the dot, so it would miss it.
    if (buffer_.startsWith(".\r\n")) {
        buffer_.remove(0, 3);
        return QByteArray();
    }
    qsizetype end = buffer_.indexOf(bodyEnd);
    while (end < 0) {
        if (buffer_.size() > allowance.maxBytes) {
            fail(QStringLiteral("%1 sent more than %2 MiB in one answer.")
                     .arg(serverName())
                     .arg(allowance.maxBytes / (1024 * 1024)));
            return std::nullopt;
        }
        const qsizetype scanned = buffer_.size();
        if (!receiveMore(allowance)) return std::nullopt;
        // When fewer than 3 bytes were buffered before this read, the empty-body form may have
        // just completed, so the check at the top is run again.
        if (scanned < 3 && buffer_.startsWith(".\r\n")) return readMultiLineBody(allowance);
        end = buffer_.indexOf(bodyEnd, qMax<qsizetype>(0, scanned - (bodyEnd.size() - 1)));
    }
    // The body keeps the CRLF of its last line. Only the ".\r\n" terminator is removed from the
    // buffer with it.
    QByteArray body = unstuffed(buffer_.left(end + lineEnd.size()));
    buffer_.remove(0, end + bodyEnd.size());
    return body;
}

std::optional<QByteArray> Pop3Session::command(const QByteArray& line, bool multiLine,
                                               qint64 maxBytes, qint64 paceBytes) {
    if (!isOpen()) {
        fail(QStringLiteral("The connection to the POP3 server is closed."));
        return std::nullopt;
    }
    // The verb alone appears in the messages, so a PASS line's password is never echoed.
    const QByteArray verb = line.split(' ').constFirst();
    const Allowance allowance =
        allowanceFor(QStringLiteral("its answer to %1").arg(QString::fromLatin1(verb)), maxBytes,
                     paceBytes < 0 ? maxBytes : paceBytes);
    socket_->write(line + lineEnd);
    const auto status = readStatusLine(allowance);
    if (!status) return std::nullopt;
    // Any status other than "+OK" ends the session through fail().
    if (!status->startsWith("+OK")) {
        fail(QStringLiteral("%1 answered %2 with: %3")
                 .arg(serverName(), QString::fromLatin1(verb), QString::fromUtf8(*status)));
        return std::nullopt;
    }
    if (!multiLine) return *status;
    return readMultiLineBody(allowance);
}

std::optional<qint64> Pop3Session::messageCount() {
    const auto status = command("STAT", false);
    if (!status) return std::nullopt;
    const auto count = numberIn(*status, 0);
    if (!count) {
        // The failure is recorded here; count is already empty, so callers get none.
        fail(QStringLiteral("%1 gave no message count: %2")
                 .arg(serverName(), QString::fromUtf8(*status)));
    }
    return count;
}

std::optional<QByteArray> Pop3Session::headers(int number) {
    // "TOP n 0" asks for the headers and no body lines, capped at maxHeaderBytes.
    return command("TOP " + QByteArray::number(number) + " 0", true, maxHeaderBytes);
}

std::optional<qint64> Pop3Session::messageSize(int number) {
    const auto status = command("LIST " + QByteArray::number(number), false);
    if (!status) return std::nullopt;
    const auto size = numberIn(*status, 1);
    if (!size) {
        fail(QStringLiteral("%1 gave no size for message %2: %3")
                 .arg(serverName())
                 .arg(number)
                 .arg(QString::fromUtf8(*status)));
    }
    return size;
}

std::optional<QByteArray> Pop3Session::message(int number) {
    const auto size = messageSize(number);
    if (!size) return std::nullopt;
    // The size LIST announces is checked before RETR, so an oversized message is refused without
    // downloading it.
    if (*size > maxAnswerBytes) {
        fail(QStringLiteral("%1 holds message %2 of %3 MiB; at most %4 MiB are received.")
                 .arg(serverName())
                 .arg(number)
                 .arg(*size / (1024 * 1024))
                 .arg(maxAnswerBytes / (1024 * 1024)));
        return std::nullopt;
    }
    // The deadline is paced by the announced size, while the byte cap stays maxAnswerBytes.
    return command("RETR " + QByteArray::number(number), true, maxAnswerBytes, *size);
}

}  // namespace quillon
