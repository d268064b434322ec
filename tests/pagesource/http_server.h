#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QTcpServer>

namespace quillon::testing {

// A web server on 127.0.0.1 (a free port) answering each path with a whole raw response set by
// the test. A path without one gets a connection that never answers. Remembers every request.
class HttpServer : public QObject {
    Q_OBJECT

public:
    HttpServer();

    QString address(const QString& path) const;
    // A response with the status line, the extra header lines and the body as given.
    void answer(const QString& path, const QByteArray& status, const QByteArray& body,
                const QByteArray& extraHeaders = {});

    QList<QByteArray> requests;  // raw request heads, in order
    QStringList requestedPaths;
    // The value of a header line in a request head; empty when missing.
    static QByteArray header(const QByteArray& request, const QByteArray& name);

private:
    void serve(QTcpSocket* socket);

    QTcpServer server;
    QMap<QString, QByteArray> responses;
};

}  // namespace quillon::testing
