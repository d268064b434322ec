/*
 * Serves fixed HTTP replies on a localhost port: page, redirect and reply store a complete
 * response per path, and each request's path picks one of them before the connection is closed.
 */
#include "tests/support/site_server.h"

#include <QTcpSocket>

namespace quillon::testing {

SiteServer::SiteServer() {
    // Port 0 lets the system pick a free port; address reads it back.
    server.listen(QHostAddress::LocalHost, 0);
    connect(&server, &QTcpServer::newConnection, this, [this] {
        // Loops because one newConnection signal can leave several connections pending.
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString SiteServer::address(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(path);
}

void SiteServer::page(const QString& path, const QString& title, const QString& linkTo) {
    QByteArray body = "<html><head>";
    if (!title.isEmpty()) body += "<title>" + title.toHtmlEscaped().toUtf8() + "</title>";
    body += "</head><body style=\"margin:0\">";
    if (!linkTo.isEmpty()) {
        // The link fills the whole viewport, so a click anywhere on the page follows it.
        body += "<a href=\"" + linkTo.toUtf8() +
                "\" style=\"display:block;width:100vw;height:100vh\">link</a>";
    }
    body += "</body></html>";
    reply(path, "Content-Type: text/html; charset=utf-8\r\n", body);
}

void SiteServer::redirect(const QString& path, const QString& target) {
    replies[path] = "HTTP/1.1 302 Found\r\nLocation: " + target.toUtf8() +
                    "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

void SiteServer::reply(const QString& path, const QByteArray& headers, const QByteArray& body) {
    // Content-Length is the body's byte count, e.g. 5 for "hello"; Connection: close matches the
    // disconnect after each answer.
    replies[path] = "HTTP/1.1 200 OK\r\n" + headers +
                    "Connection: close\r\nContent-Length: " + QByteArray::number(body.size()) +
                    "\r\n\r\n" + body;
}

void SiteServer::answer(QTcpSocket* socket) {
    // Peeks rather than reads, so a partial request stays buffered until its blank line arrives
    // with a later readyRead.
    const QByteArray request = socket->peek(socket->bytesAvailable());
    if (!request.contains("\r\n\r\n")) return;
    socket->readAll();
    // From "GET /a HTTP/1.1" the second word, "/a", is the key; a line with no second word gives
    // an empty path, which gets the 404 unless a reply was stored for it.
    const QList<QByteArray> requestLine = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = QString::fromUtf8(requestLine.value(1));
    socket->write(replies.value(
        path, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"));
    socket->disconnectFromHost();
}

}  // namespace quillon::testing
