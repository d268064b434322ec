#pragma once

#include <QObject>
#include <QStringList>
#include <QTcpServer>

namespace quillon::testing {

// A tiny web server on 127.0.0.1 that answers every GET with a small page naming its path;
// a path starting with "/reload" gets a page that reloads itself every second.
class PageServer : public QObject {
    Q_OBJECT

public:
    PageServer();

    // "http://127.0.0.1:PORT" + path
    QString address(const QString& path) const;
    // "127.0.0.1:PORT"
    QString host() const;
    QStringList requestedPaths;

private:
    void answer(QTcpSocket* socket);

    QTcpServer server;
};

}  // namespace quillon::testing
