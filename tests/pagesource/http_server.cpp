/*
 * Serves canned raw responses to local test fetches on a loopback port chosen by the system. Each
 * accepted socket is parented to the server object and handled on every readyRead. serve waits
 * until a whole request head has arrived, records the head and its path, then writes the stored
 * response and disconnects, or sends nothing when the path has none. answer builds each response
 * with a Content-Length and Connection: close.
 */
#include "tests/pagesource/http_server.h"

#include <QTcpSocket>

namespace quillon::testing {

HttpServer::HttpServer() {
    // Port 0 lets the system pick a free port; address reads back the real one.
    server.listen(QHostAddress::LocalHost, 0);
    connect(&server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            // Parenting ties each socket's lifetime to the server object.
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        }
    });
}

QString HttpServer::address(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(path);
}

void HttpServer::answer(const QString& path, const QByteArray& status, const QByteArray& body,
                        const QByteArray& extraHeaders) {
    // For example, answer("/a", "200 OK", "page a") stores a response with Content-Length 6 and no
    // extra headers.
    responses[path] = "HTTP/1.1 " + status + "\r\n" + extraHeaders +
                      "Connection: close\r\nContent-Length: " + QByteArray::number(body.size()) +
                      "\r\n\r\n" + body;
}

QByteArray HttpServer::header(const QByteArray& request, const QByteArray& name) {
    for (const QByteArray& line : request.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        // Header names are compared case-insensitively with surrounding blanks trimmed; the first
        // matching line wins.
        if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

void HttpServer::serve(QTcpSocket* socket) {
    // Peeks rather than reads, so a partial head stays buffered until a later readyRead completes
    // it.
    const QByteArray request = socket->peek(socket->bytesAvailable());
    if (!request.contains("\r\n\r\n")) return;
    socket->readAll();
    const QByteArray head = request.left(request.indexOf("\r\n\r\n"));
    // The path is the second word of the request line, so "GET /page HTTP/1.1" gives "/page".
    const QString path = QString::fromUtf8(head.split(' ').value(1));
    requests << head;
    requestedPaths << path;
    if (!responses.contains(path)) return;  // never answers
    socket->write(responses.value(path));
    socket->disconnectFromHost();
}

}  // namespace quillon::testing
