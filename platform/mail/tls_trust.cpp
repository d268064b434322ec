/*
 * Builds the TLS settings for mail sockets. Peer verification is forced on, and the CA
 * certificates from the PEM file in QUILLON_CA_FILE are added to the default store when that
 * variable is set.
 */
#include "platform/mail/tls_trust.h"

#include <QSslCertificate>

namespace quillon {

QSslConfiguration mailTlsConfiguration() {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    const QString caFile = qEnvironmentVariable("QUILLON_CA_FILE");
    if (!caFile.isEmpty()) {
        configuration.addCaCertificates(QSslCertificate::fromPath(caFile, QSsl::Pem));
    }
    return configuration;
}

}  // namespace quillon
