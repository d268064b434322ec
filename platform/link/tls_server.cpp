/*
 * Accepts link connections as QSslSocket objects parented to the server. Each starts its server
 * handshake at once when a TLS configuration is set.
 */
#include "platform/link/tls_server.h"

#include <unistd.h>

#include <QSslSocket>

namespace quillon::link {

TlsServer::TlsServer(QObject* parent) : QTcpServer(parent) {}

void TlsServer::incomingConnection(qintptr descriptor) {
    auto* socket = new QSslSocket(this);
    // When the socket cannot adopt the descriptor, the descriptor is closed here so it does not
    // stay open.
    if (!socket->setSocketDescriptor(descriptor)) {
        ::close(int(descriptor));
        delete socket;
        return;
    }
    if (tls_) {
        socket->setSslConfiguration(*tls_);
        socket->startServerEncryption();
    }
    addPendingConnection(socket);
}

}  // namespace quillon::link
