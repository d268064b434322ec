#pragma once

#include <QHash>
#include <QObject>
#include <QTcpServer>

namespace quillon::testing {

// A web server on 127.0.0.1 answering each path with the reply given for it; any other path
// gets 404.
class SiteServer : public QObject {
    Q_OBJECT

public:
    SiteServer();

    // A page titled `title` (none when empty) whose whole body is one link to `linkTo`
    // (no link when empty).
    void page(const QString& path, const QString& title, const QString& linkTo = {});
    // A redirect to `target`.
    void redirect(const QString& path, const QString& target);
    // A reply with the headers given (each ending in CRLF) and a body.
    void reply(const QString& path, const QByteArray& headers, const QByteArray& body);

    // "http://127.0.0.1:PORT" + path
    QString address(const QString& path) const;

private:
    void answer(QTcpSocket* socket);

    QTcpServer server;
    QHash<QString, QByteArray> replies;
};

}  // namespace quillon::testing
