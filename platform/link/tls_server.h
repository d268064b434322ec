#pragma once

#include <QSslConfiguration>
#include <QTcpServer>
#include <optional>

namespace quillon::link {

// The link's listener: every accepted socket is a QSslSocket that starts its server handshake
// at once (or stays plain when the link runs without TLS). Whatever it hands out has not yet
// said who it is.
class TlsServer : public QTcpServer {
    Q_OBJECT
public:
    explicit TlsServer(QObject* parent = nullptr);
    void setTls(const std::optional<QSslConfiguration>& tls) { tls_ = tls; }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    std::optional<QSslConfiguration> tls_;
};

}  // namespace quillon::link
