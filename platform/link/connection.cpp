/*
 * Wraps a socket that it owns and turns its bytes into frames through a FrameReader. Every way the
 * connection can end (peer close, socket error, broken frame, abort) goes through finish(), which
 * emits closed() once. closeQuietly() is the only other exit: it cuts all signals, lets the socket
 * flush, and deletes the object.
 */
#include "platform/link/connection.h"

#include <QTimer>

#include "platform/link/tls_identity.h"

namespace quillon::link {

namespace {
// A quiet close gives the peer this long to take what is still queued.
constexpr int kLingerMs = 2000;
}  // namespace

Connection::Connection(QSslSocket* socket, QObject* parent) : QObject(parent), socket_(socket) {
    socket_->setParent(this);
    // On a plain connection the TCP connect completes setup. With TLS, connected() waits for
    // encrypted() instead.
    connect(socket_, &QTcpSocket::connected, this, [this] {
        if (socket_->mode() == QSslSocket::UnencryptedMode) emit connected();
    });
    connect(socket_, &QSslSocket::encrypted, this, &Connection::connected);
    connect(socket_, &QTcpSocket::readyRead, this, &Connection::readAvailable);
    connect(socket_, &QTcpSocket::disconnected, this, &Connection::finish);
    connect(socket_, &QTcpSocket::errorOccurred, this, &Connection::finish);
}

void Connection::connectTo(const QHostAddress& address, quint16 port,
                           const std::optional<QSslConfiguration>& tls) {
    if (!tls) {
        socket_->connectToHost(address, port);
        return;
    }
    socket_->setSslConfiguration(*tls);
    socket_->connectToHostEncrypted(address.toString(), port);
}

QByteArray Connection::peerKey() const { return certificateDigest(socket_->peerCertificate()); }

void Connection::sendControl(const QJsonObject& message) {
    if (!finished_) socket_->write(encodeControl(message));
}

void Connection::abort() {
    if (finished_) return;
    socket_->abort();
    finish();
}

void Connection::closeQuietly() {
    const bool wasOpen = !finished_;
    finished_ = true;
    // Cutting every connection from this object, and from the socket to it, means no frame or
    // closed() reaches a listener after a quiet close.
    disconnect(this, nullptr, nullptr, nullptr);
    socket_->disconnect(this);
    if (!wasOpen || socket_->state() != QAbstractSocket::ConnectedState) {
        deleteLater();
        return;
    }
    // The object is deleted when the peer completes the close, or after kLingerMs, whichever comes
    // first.
    connect(socket_, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    QTimer::singleShot(kLingerMs, this, &QObject::deleteLater);
    socket_->disconnectFromHost();
}

void Connection::readAvailable() {
    if (finished_) return;
    reader_.append(socket_->readAll());
    // One read may hold several frames. A handler that aborts the connection stops this loop
    // through finished_.
    while (!finished_) {
        std::optional<Frame> frame = reader_.next();
        if (!frame) break;
        emit frameReceived(*frame);
    }
    // A broken stream ends the connection, even though the frames before the break have already
    // been delivered.
    if (reader_.broken()) abort();
}

void Connection::finish() {
    if (finished_) return;
    finished_ = true;
    if (socket_->state() != QAbstractSocket::UnconnectedState) socket_->abort();
    emit closed();
}

}  // namespace quillon::link
