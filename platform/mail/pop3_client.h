#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <atomic>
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
// Calls block their caller without running any event loop, so a session is used from a worker
// thread, and always from the thread that opened it (its socket belongs to that thread). While a
// call waits it looks at the cancel flag every tenth of a second. A call that fails returns
// nothing and leaves its reason in error().
//
// Message numbers belong to one connection, so a session never reconnects: after a failed
// call, a connection the server closed, or close(), the session stays closed and every call
// fails until open() starts a new one.
//
// Limits: 30 s to connect and greet, 120 s without a byte from the server while an answer is
// due, at most maxAnswerBytes in one answer (maxHeaderBytes for a header block), and an overall
// deadline for every answer: commandBaseMs plus the time the largest answer allowed (for RETR,
// the size the server gave for that message) takes at minimumBytesPerSecond. A server that
// trickles its answer is left at that deadline.
class Pop3Session : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 maxAnswerBytes = 256LL * 1024 * 1024;
    static constexpr qint64 maxHeaderBytes = 1024LL * 1024;
    static constexpr int commandBaseMs = 30'000;
    static constexpr qint64 minimumBytesPerSecond = 64 * 1024;

    explicit Pop3Session(QObject* parent = nullptr);
    ~Pop3Session() override;

    // Closes any open session first; true once logged in.
    bool open(const Pop3Account& account);
    bool isOpen() const;
    bool isEncrypted() const;
    // Says QUIT when the connection is still up; never reports anything.
    void close();

    // STAT: how many messages the mailbox holds, as the server says.
    std::optional<qint64> messageCount();
    // The header block of message `number` (counting from 1), ending in its blank line.
    std::optional<QByteArray> headers(int number);
    // LIST n: the size of message `number` in bytes, as the server gives it.
    std::optional<qint64> messageSize(int number);
    // The whole message `number` as the server stores it (its size is asked first).
    std::optional<QByteArray> message(int number);

    QString error() const;
    // Calls made after the flag turns true fail at once, and a call waiting for the server
    // stops within a tenth of a second. Connecting itself is waited for whole (up to the
    // connect limit). Null: never cancelled.
    void setCancelFlag(const std::atomic_bool* flag) { cancelFlag_ = flag; }
    // True when the last call failed because it was cancelled: nothing to report then.
    bool wasInterrupted() const { return interrupted_; }

    // The waiting limits in milliseconds and the deadline rule, shortened by tests.
    void setTimeLimits(int connectMs, int stallMs);
    void setDeadlineRule(int baseMs, qint64 bytesPerSecond);

private:
    // What one answer may take: its size cap and when it must be complete.
    struct Allowance {
        qint64 maxBytes;
        qint64 totalMs;
        QDeadlineTimer deadline;
        QString what;  // names the answer in an error: "its answer to RETR"
    };
    // The deadline leaves time for `paceBytes` at the slowest pace accepted.
    Allowance allowanceFor(const QString& what, qint64 maxBytes, qint64 paceBytes) const;
    // `paceBytes` below 0 paces the answer by its cap.
    std::optional<QByteArray> command(const QByteArray& line, bool multiLine,
                                      qint64 maxBytes = maxStatusLineBytes, qint64 paceBytes = -1);
    bool failLate(const Allowance& allowance);
    bool waitForConnection(const QDeadlineTimer& deadline);
    bool failConnecting();
    bool receiveMore(const Allowance& allowance);
    bool cancelRequested() const { return cancelFlag_ && cancelFlag_->load(); }
    bool failCancelled();
    std::optional<QByteArray> readStatusLine(const Allowance& allowance);
    std::optional<QByteArray> readMultiLineBody(const Allowance& allowance);
    bool fail(const QString& reason);
    QString serverName() const;

    static constexpr qint64 maxStatusLineBytes = 4096;

    QSslSocket* socket_ = nullptr;
    QByteArray buffer_;
    QString lastError_;
    QString host_;
    int port_ = 0;
    bool tls_ = false;
    bool interrupted_ = false;
    const std::atomic_bool* cancelFlag_ = nullptr;
    int connectLimitMs_ = 30'000;
    int stallLimitMs_ = 120'000;
    int deadlineBaseMs_ = commandBaseMs;
    qint64 deadlineBytesPerSecond_ = minimumBytesPerSecond;
};

}  // namespace quillon
