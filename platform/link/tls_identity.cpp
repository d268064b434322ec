#include "platform/link/tls_identity.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSslCipher>
#include <memory>

namespace quillon::link {

namespace {

const QString kKeyFile = QStringLiteral("DeviceLinkKey.pem");
const QString kCertificateFile = QStringLiteral("DeviceLinkCert.pem");
constexpr long kValidSeconds = 100L * 365 * 24 * 3600;

template <typename T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* value) const { Free(value); }
};
using PKeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using X509Ptr = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using BioPtr = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;

QByteArray bioBytes(BIO* bio) {
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return QByteArray(data, size);
}

// A P-256 key and a certificate signed by itself, both as PEM.
bool makeIdentity(QByteArray& keyPem, QByteArray& certificatePem) {
    PKeyPtr key(EVP_EC_gen("P-256"));
    X509Ptr certificate(X509_new());
    if (!key || !certificate) return false;
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set_uint64(X509_get_serialNumber(certificate.get()),
                            QRandomGenerator::system()->generate64() >> 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -24 * 3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), kValidSeconds);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Quillon device link"), -1,
                               -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    X509_set_pubkey(certificate.get(), key.get());
    if (X509_sign(certificate.get(), key.get(), EVP_sha256()) == 0) return false;
    BioPtr keyBio(BIO_new(BIO_s_mem()));
    BioPtr certificateBio(BIO_new(BIO_s_mem()));
    if (!PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) ||
        !PEM_write_bio_X509(certificateBio.get(), certificate.get()))
        return false;
    keyPem = bioBytes(keyBio.get());
    certificatePem = bioBytes(certificateBio.get());
    return true;
}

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

QSslConfiguration linkTlsConfiguration(const TlsIdentity& identity) {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setProtocol(QSsl::TlsV1_3OrLater);
    configuration.setLocalCertificate(identity.certificate);
    configuration.setPrivateKey(identity.key);
    configuration.setPeerVerifyMode(QSslSocket::QueryPeer);
    configuration.setCaCertificates({});
    // The three TLS 1.3 suites, AES-128-GCM first: it is the fastest on loopback and as sound.
    configuration.setCiphers({QSslCipher("TLS_AES_128_GCM_SHA256"),
                              QSslCipher("TLS_AES_256_GCM_SHA384"),
                              QSslCipher("TLS_CHACHA20_POLY1305_SHA256")});
    return configuration;
}

}  // namespace quillon::link
