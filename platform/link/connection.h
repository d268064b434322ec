#pragma once

#include <QHostAddress>
#include <QJsonObject>
#include <QObject>
#include <QTcpSocket>

#include "platform/link/frame.h"

namespace quillon::link {

// One framed TCP connection on the link's worker thread. A frame that breaks the rules closes
// the connection; closed() is emitted once, whoever closed it.
class Connection : public QObject {
    Q_OBJECT
public:
    // Takes the socket; it may still be unconnected (see connectTo).
    explicit Connection(QTcpSocket* socket, QObject* parent = nullptr);

    void connectTo(const QHostAddress& address, quint16 port);
    void sendControl(const QJsonObject& message);
    // Closes and reports closed().
    void abort();
    // Sends what is queued, then closes and deletes itself without any further signal.
    void closeQuietly();

    QHostAddress peerAddress() const { return socket_->peerAddress(); }

signals:
    void connected();
    void frameReceived(const quillon::link::Frame& frame);
    void closed();

private:
    void readAvailable();
    void finish();

    QTcpSocket* socket_;
    FrameReader reader_;
    bool finished_ = false;
};

}  // namespace quillon::link
