#pragma once

#include <QByteArray>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QString>

namespace quillon::link {

// The key and self-signed certificate a manager shows on every link connection. Peers pin the
// certificate at the first pairing, so it must stay the same for the installation's life.
struct TlsIdentity {
    QSslKey key;
    QSslCertificate certificate;

    bool isNull() const { return key.isNull() || certificate.isNull(); }
};

// Reads the identity kept in `folder`, making and storing it (owner-only) the first time.
// An empty folder gives an identity that lives as long as the program.
TlsIdentity loadOrCreateIdentity(const QString& folder, QString* error = nullptr);

// SHA-256 of the certificate's DER form: what a pin compares.
QByteArray certificateDigest(const QSslCertificate& certificate);

// What a person compares between two screens: the first 16 hex digits of the digest, in
// groups of four ("3FA2 09BC 77D1 E054").
QString keyFingerprint(const QByteArray& digest);

// TLS 1.3 with the identity; the peer's certificate is asked for but checked by pinning only,
// as every installation signs its own.
QSslConfiguration linkTlsConfiguration(const TlsIdentity& identity);

}  // namespace quillon::link
