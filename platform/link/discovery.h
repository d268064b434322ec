#pragma once

#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTimer>
#include <QUdpSocket>
#include <memory>

#include "platform/link/link_state.h"
#include "platform/link/settings.h"

namespace quillon::link {

// UDP discovery on the link's port range. The socket takes the first free port of the range;
// a search sends "discover" to every port of the range at every target address, every manager
// that hears it answers "announce" to the sender, and when the search time is over one
// finished() lists the managers that answered (at most 64), never this one. Answers are rate
// limited and never larger than the request that asked for them.
class Discovery : public QObject {
    Q_OBJECT
public:
    Discovery(std::shared_ptr<LinkState> state, const LinkSettings& settings,
              QObject* parent = nullptr);

    bool bind();
    void close();
    quint16 port() const { return socket_.localPort(); }
    void setTcpPort(quint16 port) { tcpPort_ = port; }
    // A search already running starts over and still ends with one finished().
    void search(std::chrono::milliseconds time);

    // Where searches go: 127.0.0.1 when pinned to loopback, else also the broadcast address of
    // every interface that is up.
    static QList<QHostAddress> targetAddresses(bool loopbackOnly);

signals:
    void finished(const QList<quillon::link::ManagerInfo>& managers);

private:
    void readDatagrams();
    void answer(const QHostAddress& from, quint16 fromPort, qsizetype requestBytes);
    bool takeAnswerToken();
    void collect(const QJsonObject& announce, const QHostAddress& from);
    QJsonObject identity(const char* type) const;

    std::shared_ptr<LinkState> state_;
    LinkSettings settings_;
    QUdpSocket socket_;
    QTimer searchTimer_;
    QList<ManagerInfo> found_;
    quint16 tcpPort_ = 0;
    QElapsedTimer answerClock_;
    double answerTokens_ = 40;
    double lastRefill_ = 0;
};

}  // namespace quillon::link
