// The libcurl session's plain HTTP GET: what other windows fetch pages with.
#include "platform/net/curl_session.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace quillon::net {
namespace {

// Answers every request on 127.0.0.1 with one fixed response.
class OneAnswerServer {
public:
    // Listens on any free loopback port. On each readyRead it looks in the data just read for the
    // blank line that ends the request headers. It then writes the fixed response and disconnects,
    // so with "Connection: close" the client sees the end of the body.
    explicit OneAnswerServer(QByteArray response) : response_(std::move(response)) {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = server_.nextPendingConnection();
            // The socket is the context object, so this connection goes away with the socket.
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                if (!socket->readAll().contains("\r\n\r\n")) return;
                socket->write(response_);
                socket->disconnectFromHost();
            });
        });
    }
    QString url(const QString& path = "/") const {
        return QString("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }

private:
    QTcpServer server_;
    QByteArray response_;
};

// Runs the transfer on a worker while this thread serves.
Outcome performServed(CurlSession& session) {
    // The worker writes outcome by reference, and it is read only after wait(), once the thread
    // has ended.
    Outcome outcome;
    // perform() blocks. The server answers from this thread's event loop, so running the transfer
    // on this thread would never get a reply.
    QThread* worker = QThread::create([&] { outcome = session.perform(); });
    QEventLoop loop;
    // Connected before start, so the loop quits even if the transfer finishes before exec() is
    // reached.
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    worker->wait();
    delete worker;
    return outcome;
}

// Builds a complete HTTP/1.1 response. Content-Length is the body size, for example 11 for
// "<p>page</p>". Each header passed in must end in CRLF, because it is placed directly before
// Content-Length.
QByteArray response(const QByteArray& status, const QByteArray& headers, const QByteArray& body) {
    return "HTTP/1.1 " + status + "\r\n" + headers +
           "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" +
           body;
}

TEST(CurlSessionHttp, GetsTheBodyAndItsHeaders) {
    OneAnswerServer server(response("200 OK", "Content-Type: text/html\r\n", "<p>page</p>"));
    CurlSession session;
    ASSERT_TRUE(session.setUrl(server.url("/index.html")));
    const Outcome outcome = performServed(session);
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    EXPECT_EQ(outcome.responseCode, 200);
    EXPECT_EQ(session.body(), "<p>page</p>");
    // The raw header text the session kept must hold the server's Content-Type line.
    EXPECT_TRUE(session.headers().contains("Content-Type: text/html"));
}

TEST(CurlSessionHttp, RefusesWhatItShouldNotFetch) {
    struct Case {
        const char* what;
        QByteArray answer;
        qint64 limit;
        const char* inError;
    };
    const Case cases[] = {
        {"larger than the limit", response("200 OK", {}, QByteArray(5000, 'x')), 1000,
         "larger than 1000 bytes"},
        {"redirect to a file", response("302 Found", "Location: file:///etc/passwd\r\n", {}), -1,
         "protocol"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OneAnswerServer server(c.answer);
        CurlSession session;
        ASSERT_TRUE(session.setUrl(server.url()));
        // A limit of -1 leaves the session's default limit in place.
        if (c.limit >= 0) session.setDownloadLimit(c.limit);
        const Outcome outcome = performServed(session);
        EXPECT_FALSE(outcome.ok);
        EXPECT_TRUE(outcome.error.contains(c.inError, Qt::CaseInsensitive))
            << outcome.error.toStdString();
    }
    // perform() after a refused setUrl must fail too, and no server is needed for that.
    for (const QString url : {"file:///etc/passwd", "smtp://127.0.0.1/", "http://[bad"}) {
        CurlSession session;
        EXPECT_FALSE(session.setUrl(url)) << url.toStdString();
        EXPECT_FALSE(session.perform().ok);
    }
}

}  // namespace
}  // namespace quillon::net
