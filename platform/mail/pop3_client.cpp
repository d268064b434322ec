#include "platform/mail/pop3_client.h"

#include <QEventLoop>
#include <QSslSocket>
#include <QTimer>

#include "platform/mail/tls_trust.h"

namespace quillon {

namespace {

constexpr qsizetype maxStatusLineBytes = 4096;
const QByteArray lineEnd = QByteArrayLiteral("\r\n");
const QByteArray bodyEnd = QByteArrayLiteral("\r\n.\r\n");

// Undoes the dot-stuffing of a multi-line answer: a line that begins with "." lost its first dot.
QByteArray unstuffed(const QByteArray& raw) {
    QByteArray out;
    out.reserve(raw.size());
    qsizetype from = raw.startsWith('.') ? 1 : 0;
    for (qsizetype dot = raw.indexOf("\r\n.", from); dot >= 0; dot = raw.indexOf("\r\n.", from)) {
        out.append(raw.constData() + from, dot + 2 - from);
        from = dot + 3;
    }
    out.append(raw.constData() + from, raw.size() - from);
    return out;
}

bool holdsLineBreak(const QString& text) {
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) ||
           text.contains(QChar(0));
}

}  // namespace

Pop3Session::Pop3Session(QObject* parent) : QObject(parent) {}

Pop3Session::~Pop3Session() { close(); }

void Pop3Session::setTimeLimits(int connectMs, int stallMs) {
    connectLimitMs = connectMs;
    stallLimitMs = stallMs;
}

QString Pop3Session::error() const { return lastError; }

bool Pop3Session::isOpen() const {
    return socket && socket->state() == QAbstractSocket::ConnectedState;
}

bool Pop3Session::isEncrypted() const { return socket && socket->isEncrypted(); }

QString Pop3Session::serverName() const {
    return QStringLiteral("POP3 server %1:%2").arg(host).arg(port);
}

bool Pop3Session::fail(const QString& reason) {
    lastError = reason;
    if (socket) {
        socket->abort();
        socket->deleteLater();
        socket = nullptr;
    }
    buffer.clear();
    return false;
}

void Pop3Session::close() {
    if (!socket) return;
    if (isOpen()) {
        socket->write("QUIT\r\n");
        socket->flush();
        socket->disconnectFromHost();
    }
    socket->deleteLater();
    socket = nullptr;
    buffer.clear();
}

bool Pop3Session::open(const Pop3Account& account) {
    close();
    lastError.clear();
    interrupted = false;
    host = account.host.trimmed();
    port = account.port;
    if (host.isEmpty()) return fail(QStringLiteral("No POP3 server is set for this account."));
    if (port < 1 || port > 65535) {
        return fail(QStringLiteral("The POP3 port %1 is not a port number.").arg(port));
    }
    if (holdsLineBreak(account.user) || holdsLineBreak(account.password)) {
        return fail(QStringLiteral("The POP3 user name or password holds a line break."));
    }

    socket = new QSslSocket(this);
    tls = account.implicitTls;
    if (tls) {
        socket->setSslConfiguration(mailTlsConfiguration());
        socket->connectToHostEncrypted(host, static_cast<quint16>(port));
    } else {
        socket->connectToHost(host, static_cast<quint16>(port));
    }
    if (!waitForConnection()) return false;

    // The greeting still counts as connecting.
    const auto greeting = readStatusLine(connectLimitMs);
    if (!greeting) return false;
    if (!greeting->startsWith("+OK")) {
        return fail(QStringLiteral("%1 refused the connection: %2")
                        .arg(serverName(), QString::fromUtf8(*greeting)));
    }
    return command("USER " + account.user.toUtf8(), false) &&
           command("PASS " + account.password.toUtf8(), false);
}

template <typename... Signals>
Pop3Session::Wake Pop3Session::waitUntil(int limitMs, Signals... wakers) {
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    Wake wake = Wake::Quit;  // unless something below ends the loop
    connect(&limit, &QTimer::timeout, &loop, [&] {
        wake = Wake::Limit;
        loop.quit();
    });
    const auto signalled = [&] {
        wake = Wake::Signal;
        loop.quit();
    };
    (connect(socket, wakers, &loop, signalled), ...);
    limit.start(limitMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return wake;
}

bool Pop3Session::failClosing() {
    interrupted = true;
    return fail(QStringLiteral("Receiving stopped: the program is closing."));
}

bool Pop3Session::waitForConnection() {
    const Wake wake = tls ? waitUntil(connectLimitMs, &QAbstractSocket::errorOccurred,
                                      &QAbstractSocket::disconnected, &QSslSocket::encrypted)
                          : waitUntil(connectLimitMs, &QAbstractSocket::errorOccurred,
                                      &QAbstractSocket::disconnected, &QAbstractSocket::connected);
    if (isOpen() && (!tls || socket->isEncrypted())) return true;
    if (wake == Wake::Quit) return failClosing();
    if (wake == Wake::Limit) {
        return fail(QStringLiteral("%1 did not answer within %2 seconds.")
                        .arg(serverName())
                        .arg(connectLimitMs / 1000));
    }
    QString reason = socket->errorString();
    if (!socket->sslHandshakeErrors().isEmpty()) {
        reason = QStringLiteral("its certificate was refused: ") +
                 socket->sslHandshakeErrors().constFirst().errorString();
    }
    return fail(QStringLiteral("Could not connect to %1: %2").arg(serverName(), reason));
}

bool Pop3Session::receiveMore(int limitMs) {
    Wake wake = Wake::Signal;
    if (socket->bytesAvailable() == 0 && isOpen()) {
        wake = waitUntil(limitMs, &QIODevice::readyRead, &QAbstractSocket::disconnected,
                         &QAbstractSocket::errorOccurred);
    }
    if (socket->bytesAvailable() > 0) {
        buffer.append(socket->readAll());
        return true;
    }
    if (wake == Wake::Quit) return failClosing();
    return fail(!isOpen() ? QStringLiteral("%1 closed the connection.").arg(serverName())
                          : QStringLiteral("%1 stopped answering for %2 seconds.")
                                .arg(serverName())
                                .arg(limitMs / 1000));
}

std::optional<QByteArray> Pop3Session::readStatusLine(int limitMs) {
    qsizetype end = buffer.indexOf(lineEnd);
    while (end < 0) {
        if (buffer.size() > maxStatusLineBytes) {
            fail(QStringLiteral("%1 sent an answer line that is too long.").arg(serverName()));
            return std::nullopt;
        }
        const qsizetype scanned = buffer.size();
        if (!receiveMore(limitMs)) return std::nullopt;
        end = buffer.indexOf(lineEnd, qMax<qsizetype>(0, scanned - 1));
    }
    QByteArray line = buffer.left(end);
    buffer.remove(0, end + lineEnd.size());
    return line;
}

std::optional<QByteArray> Pop3Session::readMultiLineBody() {
    if (buffer.startsWith(".\r\n")) {
        buffer.remove(0, 3);
        return QByteArray();
    }
    qsizetype end = buffer.indexOf(bodyEnd);
    while (end < 0) {
        if (buffer.size() > maxAnswerBytes) {
            fail(QStringLiteral("%1 sent more than %2 MiB in one answer.")
                     .arg(serverName())
                     .arg(maxAnswerBytes / (1024 * 1024)));
            return std::nullopt;
        }
        const qsizetype scanned = buffer.size();
        if (!receiveMore(stallLimitMs)) return std::nullopt;
        if (scanned < 3 && buffer.startsWith(".\r\n")) return readMultiLineBody();
        end = buffer.indexOf(bodyEnd, qMax<qsizetype>(0, scanned - (bodyEnd.size() - 1)));
    }
    QByteArray body = unstuffed(buffer.left(end + lineEnd.size()));
    buffer.remove(0, end + bodyEnd.size());
    return body;
}

std::optional<QByteArray> Pop3Session::command(const QByteArray& line, bool multiLine) {
    if (!isOpen()) {
        fail(QStringLiteral("The connection to the POP3 server is closed."));
        return std::nullopt;
    }
    socket->write(line + lineEnd);
    const auto status = readStatusLine(stallLimitMs);
    if (!status) return std::nullopt;
    if (!status->startsWith("+OK")) {
        const QByteArray verb = line.left(line.indexOf(' '));
        fail(QStringLiteral("%1 answered %2 with: %3")
                 .arg(serverName(), QString::fromLatin1(verb), QString::fromUtf8(*status)));
        return std::nullopt;
    }
    if (!multiLine) return *status;
    return readMultiLineBody();
}

std::optional<int> Pop3Session::messageCount() {
    const auto status = command("STAT", false);
    if (!status) return std::nullopt;
    const QList<QByteArray> words = status->split(' ');
    bool ok = false;
    const int count = words.size() > 1 ? words.at(1).toInt(&ok) : 0;
    if (!ok || count < 0) {
        fail(QStringLiteral("%1 gave no message count: %2")
                 .arg(serverName(), QString::fromUtf8(*status)));
        return std::nullopt;
    }
    return count;
}

std::optional<QByteArray> Pop3Session::headers(int number) {
    return command("TOP " + QByteArray::number(number) + " 0", true);
}

std::optional<QByteArray> Pop3Session::message(int number) {
    return command("RETR " + QByteArray::number(number), true);
}

}  // namespace quillon
