/*
 * Finds other managers over UDP on the link's port range and answers their searches. bind() must
 * succeed first, and setTcpPort() must be called or identity() advertises port 0, which collect()
 * on the other side rejects. Every incoming datagram goes through readDatagrams(): oversized,
 * off-loopback (when pinned), wrong-version, malformed or self-sent ones are dropped. A discover
 * is answered through the token bucket in takeAnswerToken(), and an announce is added to found_
 * only while the single-shot search timer runs. That timer's timeout emits found_ as it stands.
 */
#include "platform/link/discovery.h"

#include <QJsonDocument>
#include <QNetworkDatagram>
#include <QNetworkInterface>

#include "platform/link/messages.h"

namespace quillon::link {

namespace {
// Datagrams over this size are skipped when read, and outgoing requests are padded up to it.
constexpr qint64 kMaxDatagramBytes = 1024;
// A search lists at most this many managers.
constexpr int kMostFound = 64;
// Answers go out at most this many per second, in bursts of at most this many.
constexpr int kAnswersPerSecond = 20;
constexpr int kAnswerBurst = 40;

// Requests are padded to the largest datagram, so no answer is ever larger than its request.
QByteArray padded(QJsonObject request) {
    // Size of the request before padding, measured in the same compact form that is sent.
    const qsizetype bare = QJsonDocument(request).toJson(QJsonDocument::Compact).size();
    // The pad member adds a comma, its quoted name, a colon and two quotes (9 bytes, the literal's
    // sizeof minus its terminator). For example, a 200-byte bare request gets 1024 - 200 - 9 = 815
    // spaces, which makes exactly 1024 bytes.
    const qsizetype padding = kMaxDatagramBytes - bare - qsizetype(sizeof(",\"pad\":\"\"") - 1);
    // A bare request already at or over the limit gets an empty pad instead of a negative count.
    request[QStringLiteral("pad")] = QString(std::max<qsizetype>(0, padding), QLatin1Char(' '));
    return QJsonDocument(request).toJson(QJsonDocument::Compact);
}
}  // namespace

Discovery::Discovery(std::shared_ptr<LinkState> state, const LinkSettings& settings,
                     QObject* parent)
    : QObject(parent),
      state_(std::move(state)),
      settings_(settings),
      socket_(this),
      searchTimer_(this) {
    // Single-shot, so each search ends with one finished(); starting it again restarts the
    // countdown.
    searchTimer_.setSingleShot(true);
    connect(&searchTimer_, &QTimer::timeout, this, [this] { emit finished(found_); });
    connect(&socket_, &QUdpSocket::readyRead, this, &Discovery::readDatagrams);
}

bool Discovery::bind() {
    const QHostAddress address = settings_.loopbackOnly ? QHostAddress(QHostAddress::LocalHost)
                                                        : QHostAddress(QHostAddress::AnyIPv4);
    // Ports are tried in ascending order and the first that binds is kept; false means every port
    // of the range was taken.
    for (int port = settings_.firstPort; port <= settings_.lastPort; ++port) {
        // Without address sharing a port taken by another program fails here, so each
        // program on one host ends up on a port of its own.
        if (socket_.bind(address, quint16(port), QAbstractSocket::DontShareAddress)) return true;
    }
    return false;
}

void Discovery::close() {
    searchTimer_.stop();
    socket_.close();
}

void Discovery::search(std::chrono::milliseconds time) {
    // Results of an earlier search are discarded, even if its timer was still running.
    found_.clear();
    const QByteArray request = padded(identity(message::kDiscover));
    // Each target address gets the request on every port of the range, including this manager's
    // own port. For example, 3 addresses and 10 ports make 30 datagrams. The copy that comes back
    // is dropped by the own-id check in readDatagrams().
    for (const QHostAddress& address : targetAddresses(settings_.loopbackOnly))
        for (int port = settings_.firstPort; port <= settings_.lastPort; ++port)
            socket_.writeDatagram(request, address, quint16(port));
    searchTimer_.start(time);
}

QList<QHostAddress> Discovery::targetAddresses(bool loopbackOnly) {
    // Localhost is always first, so a pinned manager still reaches others on the same host.
    QList<QHostAddress> addresses{QHostAddress(QHostAddress::LocalHost)};
    if (loopbackOnly) return addresses;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        // Only interfaces that are up, running and broadcast-capable and are not loopback
        // contribute; loopback is already covered by LocalHost.
        if (!flags.testFlag(QNetworkInterface::IsUp) ||
            !flags.testFlag(QNetworkInterface::IsRunning) ||
            !flags.testFlag(QNetworkInterface::CanBroadcast) ||
            flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            // Interfaces sharing a broadcast address appear once, and IPv6 entries are skipped.
            const QHostAddress broadcast = entry.broadcast();
            if (broadcast.protocol() == QAbstractSocket::IPv4Protocol &&
                !addresses.contains(broadcast))
                addresses.append(broadcast);
        }
    }
    return addresses;
}

void Discovery::readDatagrams() {
    while (socket_.hasPendingDatagrams()) {
        // Reading with a cap discards the rest of an oversized datagram.
        const QNetworkDatagram datagram = socket_.receiveDatagram(kMaxDatagramBytes + 1);
        if (datagram.data().size() > kMaxDatagramBytes) continue;
        if (settings_.loopbackOnly && !datagram.senderAddress().isLoopback()) continue;
        const QJsonDocument document = QJsonDocument::fromJson(datagram.data());
        const QJsonObject message = document.object();
        if (message.value(QLatin1String("link")).toInt() != kProtocolVersion) continue;
        const QJsonValue id = message.value(QLatin1String("id"));
        const QJsonValue text = message.value(QLatin1String("text"));
        // Unparsable or non-object data yields an empty object, whose missing id fails here. The
        // own-id test keeps this manager from answering or listing itself.
        if (!id.isString() || !isValidId(id.toString()) || !text.isString() ||
            !isValidText(text.toString()) || id.toString() == state_->ownId())
            continue;
        const QString type = typeOf(message);
        if (type == QLatin1String(message::kDiscover))
            answer(datagram.senderAddress(), quint16(datagram.senderPort()),
                   datagram.data().size());
        else if (type == QLatin1String(message::kAnnounce))
            collect(message, datagram.senderAddress());
    }
}

void Discovery::answer(const QHostAddress& from, quint16 fromPort, qsizetype requestBytes) {
    // A sender port of 0 cannot be replied to. When the bucket is empty the discover is silently
    // ignored.
    if (fromPort == 0 || !takeAnswerToken()) return;
    const QByteArray announce =
        QJsonDocument(identity(message::kAnnounce)).toJson(QJsonDocument::Compact);
    // Never a larger answer than the request: the link is no amplifier for forged senders.
    if (announce.size() > requestBytes) return;
    socket_.writeDatagram(announce, from, fromPort);
}

// A token bucket that starts full at 40, refills 20 tokens per second and is capped at 40. For
// example, after a burst empties it, 0.05 s later there is exactly one token again.
bool Discovery::takeAnswerToken() {
    // The clock starts on the first answer, so time before any request adds no tokens beyond the
    // initial full bucket.
    if (!answerClock_.isValid()) answerClock_.start();
    const double now = double(answerClock_.elapsed()) / 1000.0;
    answerTokens_ =
        std::min<double>(kAnswerBurst, answerTokens_ + (now - lastRefill_) * kAnswersPerSecond);
    lastRefill_ = now;
    if (answerTokens_ < 1) return false;
    answerTokens_ -= 1;
    return true;
}

void Discovery::collect(const QJsonObject& announce, const QHostAddress& from) {
    // Announces that arrive after the search timer has fired are ignored.
    if (!searchTimer_.isActive()) return;
    // A missing or non-numeric port reads as -1 and is rejected together with 0 and values above
    // 65535.
    const int port = announce.value(QLatin1String("port")).toInt(-1);
    if (port <= 0 || port > 65535) return;
    ManagerInfo info{announce.value(QLatin1String("id")).toString(),
                     announce.value(QLatin1String("text")).toString(),
                     settings_.loopbackOnly ? QHostAddress(QHostAddress::LocalHost) : from,
                     quint16(port)};
    // The first announce from an identifier wins; later ones from the same manager, even from
    // another address, are dropped.
    for (const ManagerInfo& known : found_)
        if (known.id == info.id) return;
    // Past 64 entries further managers are silently left out.
    if (found_.size() < kMostFound) found_.append(info);
}

QJsonObject Discovery::identity(const char* type) const {
    QJsonObject message = makeMessage(type);
    message[QStringLiteral("link")] = kProtocolVersion;
    message[QStringLiteral("id")] = state_->ownId();
    message[QStringLiteral("text")] = state_->text();
    // tcpPort_ is 0 until setTcpPort(); Engine sets it once its listener is up.
    message[QStringLiteral("port")] = int(tcpPort_);
    return message;
}

}  // namespace quillon::link
