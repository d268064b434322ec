/*
 * Gives each installation a lasting TLS identity: a P-256 key and a self-signed certificate, kept
 * as owner-only PEM files in a folder. The identity is made through the crypto library's functions
 * when none is stored yet. The same functions supply the digest that peers pin, the short
 * fingerprint people compare, and the TLS 1.3 configuration every link socket uses.
 */
#include "platform/link/tls_identity.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSslCipher>
#include <QStringList>
#include <memory>

#include "platform/link/crypto_library.h"

namespace quillon::link {

namespace {

const QString kKeyFile = QStringLiteral("DeviceLinkKey.pem");
const QString kCertificateFile = QStringLiteral("DeviceLinkCert.pem");
// About one hundred years, so a pinned certificate does not expire during the installation's life.
constexpr long kValidSeconds = 100L * 365 * 24 * 3600;

template <typename T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

// BIO_CTRL_INFO on a memory BIO returns its length and points data at its contents. The bytes are
// copied into the QByteArray before the BIO is freed.
QByteArray bioBytes(const CryptoLibrary& crypto, BIO* bio) {
    char* data = nullptr;
    const long size = crypto.BIO_ctrl(bio, BIO_CTRL_INFO, 0, reinterpret_cast<char*>(&data));
    return QByteArray(data, size);
}

// A P-256 key and a certificate signed by itself, both as PEM.
bool makeIdentity(QByteArray& keyPem, QByteArray& certificatePem) {
    const CryptoLibrary* library = cryptoLibrary();
    if (!library) return false;
    const CryptoLibrary& crypto = *library;
    Owned<EVP_PKEY> key(crypto.EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"),
                        crypto.EVP_PKEY_free);
    Owned<X509> certificate(crypto.X509_new(), crypto.X509_free);
    if (!key || !certificate) return false;
    // Version value 2 is X.509 v3. The random serial is shifted right one bit so it stays below
    // 2^63.
    crypto.X509_set_version(certificate.get(), 2);
    crypto.ASN1_INTEGER_set_uint64(crypto.X509_get_serialNumber(certificate.get()),
                                   QRandomGenerator::system()->generate64() >> 1);
    // The start of validity is set a day back, so a peer whose clock runs behind still sees the
    // certificate as valid.
    crypto.X509_gmtime_adj(crypto.X509_getm_notBefore(certificate.get()), -24 * 3600);
    crypto.X509_gmtime_adj(crypto.X509_getm_notAfter(certificate.get()), kValidSeconds);
    X509_NAME* name = crypto.X509_get_subject_name(certificate.get());
    crypto.X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                      reinterpret_cast<const unsigned char*>("Quillon device link"),
                                      -1, -1, 0);
    // Issuer and subject are the same name, since the key signs its own certificate.
    crypto.X509_set_issuer_name(certificate.get(), name);
    crypto.X509_set_pubkey(certificate.get(), key.get());
    if (crypto.X509_sign(certificate.get(), key.get(), crypto.EVP_sha256()) == 0) return false;
    Owned<BIO> keyBio(crypto.BIO_new(crypto.BIO_s_mem()), crypto.BIO_free_all);
    Owned<BIO> certificateBio(crypto.BIO_new(crypto.BIO_s_mem()), crypto.BIO_free_all);
    if (!keyBio || !certificateBio ||
        !crypto.PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr,
                                         nullptr) ||
        !crypto.PEM_write_bio_X509(certificateBio.get(), certificate.get()))
        return false;
    keyPem = bioBytes(crypto, keyBio.get());
    certificatePem = bioBytes(crypto, certificateBio.get());
    return true;
}

// Either part comes out null when its PEM cannot be parsed; TlsIdentity::isNull then reports the
// identity unusable.
TlsIdentity fromPem(const QByteArray& keyPem, const QByteArray& certificatePem) {
    return {QSslKey(keyPem, QSsl::Ec, QSsl::Pem, QSsl::PrivateKey),
            QSslCertificate(certificatePem, QSsl::Pem)};
}

bool writeOwnerOnly(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(bytes);
    return file.commit();
}

QByteArray readSmallFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.read(64 * 1024);
}

}  // namespace

TlsIdentity loadOrCreateIdentity(const QString& folder, QString* error) {
    auto failed = [&](const QString& why) {
        if (error) *error = why;
        return TlsIdentity{QSslKey(), QSslCertificate()};
    };
    if (!folder.isEmpty()) {
        const QDir dir(folder);
        const QString keyPath = dir.filePath(kKeyFile);
        const QString certificatePath = dir.filePath(kCertificateFile);
        // Once either file exists, the stored identity is used or the call fails. A missing or
        // damaged half is not replaced by a new key, because that would change the certificate
        // peers have pinned.
        if (QFile::exists(keyPath) || QFile::exists(certificatePath)) {
            TlsIdentity stored = fromPem(readSmallFile(keyPath), readSmallFile(certificatePath));
            if (stored.isNull())
                return failed(QStringLiteral("unreadable device-link identity in ") + folder);
            return stored;
        }
    }
    QByteArray keyPem;
    QByteArray certificatePem;
    if (!makeIdentity(keyPem, certificatePem))
        return failed(QStringLiteral("cannot make a device-link key"));
    TlsIdentity made = fromPem(keyPem, certificatePem);
    if (made.isNull()) return failed(QStringLiteral("cannot read the new device-link key"));
    if (!folder.isEmpty()) {
        const QDir dir(folder);
        // The key first: a certificate without its key is never left behind alone.
        if (!writeOwnerOnly(dir.filePath(kKeyFile), keyPem) ||
            !writeOwnerOnly(dir.filePath(kCertificateFile), certificatePem)) {
            // Removing the key after a failed certificate write means the next start makes a whole
            // new pair instead of failing on a lone key.
            QFile::remove(dir.filePath(kKeyFile));
            return failed(QStringLiteral("cannot store the device-link key in ") + folder);
        }
    }
    return made;
}

QByteArray certificateDigest(const QSslCertificate& certificate) {
    if (certificate.isNull()) return {};
    return certificate.digest(QCryptographicHash::Sha256);
}

QString keyFingerprint(const QByteArray& digest) {
    // Only the first 8 digest bytes are shown. Their 16 hex digits are upper-cased and grouped in
    // fours; an empty digest gives an empty string.
    const QString hex = QString::fromLatin1(digest.toHex().toUpper().left(16));
    QStringList groups;
    for (qsizetype at = 0; at < hex.size(); at += 4) groups << hex.mid(at, 4);
    return groups.join(QLatin1Char(' '));
}

QSslConfiguration linkTlsConfiguration(const TlsIdentity& identity) {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setProtocol(QSsl::TlsV1_3OrLater);
    configuration.setLocalCertificate(identity.certificate);
    configuration.setPrivateKey(identity.key);
    // QueryPeer asks for the peer's certificate but does not fail the handshake when it cannot be
    // verified. With no CA certificates, trust rests only on comparing digests.
    configuration.setPeerVerifyMode(QSslSocket::QueryPeer);
    configuration.setCaCertificates({});
    // The three TLS 1.3 suites, AES-128-GCM first: it is the fastest on loopback and as sound.
    configuration.setCiphers({QSslCipher("TLS_AES_128_GCM_SHA256"),
                              QSslCipher("TLS_AES_256_GCM_SHA384"),
                              QSslCipher("TLS_CHACHA20_POLY1305_SHA256")});
    return configuration;
}

}  // namespace quillon::link
