#pragma once

#include <QHostAddress>
#include <QJsonObject>
#include <QObject>
#include <QSslConfiguration>
#include <QSslSocket>
#include <optional>

#include "platform/link/frame.h"

namespace quillon::link {

// One framed TCP connection on the link's worker thread, encrypted unless the link runs plain.
// A frame that breaks the rules closes the connection; closed() is emitted once, whoever
// closed it.
class Connection : public QObject {
    Q_OBJECT
public:
    // Takes the socket; it may still be unconnected (see connectTo).
    explicit Connection(QSslSocket* socket, QObject* parent = nullptr);

    // connected() follows once the TLS handshake is over, or at once without TLS.
    void connectTo(const QHostAddress& address, quint16 port,
                   const std::optional<QSslConfiguration>& tls);
    void sendControl(const QJsonObject& message);
    // Closes and reports closed().
    void abort();
    // Sends what is queued, then closes and deletes itself without any further signal.
    void closeQuietly();

    QHostAddress peerAddress() const { return socket_->peerAddress(); }
    // Digest of the certificate the peer showed; empty on a plain connection.
    QByteArray peerKey() const;

signals:
    void connected();
    void frameReceived(const quillon::link::Frame& frame);
    void closed();

private:
    void readAvailable();
    void finish();

    QSslSocket* socket_;
    FrameReader reader_;
    bool finished_ = false;
};

}  // namespace quillon::link
