/*
 * A local HTTP server for tests. It listens on a system-chosen loopback port, records each
 * request's path and answers with a tiny HTML page whose title and body show that path. It then
 * closes the connection. Each accepted socket is wired to answer when data arrives and to delete
 * itself once disconnected.
 */
#include "tests/tabs/page_server.h"

#include <QTcpSocket>

namespace quillon::testing {

PageServer::PageServer() {
    // Port 0 lets the system pick a free port, which host() reads back through serverPort().
    server.listen(QHostAddress::LocalHost, 0);
    connect(&server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString PageServer::host() const { return QStringLiteral("127.0.0.1:%1").arg(server.serverPort()); }

QString PageServer::address(const QString& path) const {
    return QStringLiteral("http://") + host() + path;
}

void PageServer::answer(QTcpSocket* socket) {
    // peek leaves the bytes buffered. A request split across several readyRead signals therefore
    // accumulates until the blank line ending the headers arrives, and only then is it consumed.
    const QByteArray request = socket->peek(socket->bytesAvailable());
    if (!request.contains("\r\n\r\n")) return;
    socket->readAll();
    const QList<QByteArray> requestLine = request.left(request.indexOf("\r\n")).split(' ');
    // value(1) gives an empty array for a malformed request line, so the path is empty rather than
    // an error. For example, "GET /first HTTP/1.1" gives "/first".
    const QString path = QString::fromUtf8(requestLine.value(1));
    requestedPaths << path;
    // The path is HTML-escaped before it goes into the page, so characters such as "<" cannot
    // change the markup.
    const QByteArray shown = path.toHtmlEscaped().toUtf8();
    // A path starting with "/reload" names a page that reloads itself every second.
    const QByteArray refresh =
        path.startsWith("/reload") ? "<meta http-equiv=\"refresh\" content=\"1\">" : "";
    const QByteArray body = "<html><head>" + refresh + "<title>Page " + shown +
                            "</title></head><body><p>" + shown + "</p></body></html>";
    socket->write(
        "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n"
        "Connection: close\r\nContent-Length: " +
        QByteArray::number(body.size()) + "\r\n\r\n" + body);
    socket->disconnectFromHost();
}

}  // namespace quillon::testing
