#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <optional>

class QSslSocket;

namespace quillon {

struct Pop3Account {
    QString host;
    int port = 0;
    QString user;
    QString password;          // plain
    bool implicitTls = false;  // TLS from the first byte; STLS is never used
};

constexpr int pop3ImplicitTlsPort = 995;

// One POP3 session over one connection: connect (TLS from the first byte or a plain
// connection, as the account says), USER/PASS, then STAT, TOP n 0 and RETR n. Messages
// are never deleted.
//
// Calls block their caller but keep the window painted: while a call waits for the server the
// event loop runs with user input held back until the call returns. A call that fails returns
// nothing and leaves its reason in error().
//
// Message numbers belong to one connection, so a session never reconnects: after a failed
// call, a connection the server closed, or close(), the session stays closed and every call
// fails until open() starts a new one.
//
// Limits: 30 s to connect and greet, 120 s without a byte from the server while an answer is
// due, and at most maxAnswerBytes in one answer.
class Pop3Session : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 maxAnswerBytes = 256LL * 1024 * 1024;

    explicit Pop3Session(QObject* parent = nullptr);
    ~Pop3Session() override;

    // Closes any open session first; true once logged in.
    bool open(const Pop3Account& account);
    bool isOpen() const;
    bool isEncrypted() const;
    // Says QUIT when the connection is still up; never reports anything.
    void close();

    std::optional<int> messageCount();
    // The header block of message `number` (counting from 1), ending in its blank line.
    std::optional<QByteArray> headers(int number);
    // The whole message `number` as the server stores it.
    std::optional<QByteArray> message(int number);

    QString error() const;
    // True when the last call failed because the program is closing (its event loop was told
    // to end while the call waited): nothing to report then.
    bool wasInterrupted() const { return interrupted; }

    // The waiting limits in milliseconds, shortened by tests.
    void setTimeLimits(int connectMs, int stallMs);

private:
    std::optional<QByteArray> command(const QByteArray& line, bool multiLine);
    enum class Wake { Signal, Limit, Quit };
    template <typename... Signals>
    Wake waitUntil(int limitMs, Signals... wakers);
    bool waitForConnection();
    bool receiveMore(int limitMs);
    bool failClosing();
    std::optional<QByteArray> readStatusLine(int limitMs);
    std::optional<QByteArray> readMultiLineBody();
    bool fail(const QString& reason);
    QString serverName() const;

    QSslSocket* socket = nullptr;
    QByteArray buffer;
    QString lastError;
    QString host;
    int port = 0;
    bool tls = false;
    bool interrupted = false;
    int connectLimitMs = 30'000;
    int stallLimitMs = 120'000;
};

}  // namespace quillon
