/*
 * Locates the SMTP test server through environment variables: three port numbers, a certificate
 * path and a folder of received mail. available() needs all three ports to be positive and that
 * folder to exist. receivedFrom reads each JSON envelope in the folder in name order, keeps those
 * whose mail_from matches, and loads the message file that each one names in its file field.
 */
#include "tests/mailsend/smtp_test_server.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

namespace quillon::testing {

namespace {

// An unset or non-numeric variable gives 0, which available() treats as missing.
int portFrom(const char* name) { return qEnvironmentVariableIntValue(name); }

QByteArray readAll(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives empty bytes, so a broken envelope parses to an empty
    // object with an empty mail_from.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

bool SmtpTestServer::available() {
    return plainPort() > 0 && tlsPort() > 0 && openPort() > 0 &&
           QDir(qEnvironmentVariable("QUILLON_TEST_SMTP_RECEIVED")).exists();
}

QString SmtpTestServer::missingHint() {
    return "The SMTP test server is not running: run scripts/test.sh, or start "
           "tests/mailservers/smtp.sh and export the variables of its smtp.env";
}

int SmtpTestServer::plainPort() { return portFrom("QUILLON_TEST_SMTP_PORT"); }
int SmtpTestServer::tlsPort() { return portFrom("QUILLON_TEST_SMTPS_PORT"); }
int SmtpTestServer::openPort() { return portFrom("QUILLON_TEST_SMTP_OPEN_PORT"); }
QString SmtpTestServer::caFile() { return qEnvironmentVariable("QUILLON_TEST_CA_FILE"); }

QList<ReceivedMail> SmtpTestServer::receivedFrom(const QString& sender) {
    const QDir folder(qEnvironmentVariable("QUILLON_TEST_SMTP_RECEIVED"));
    QList<ReceivedMail> found;
    for (const QString& name : folder.entryList({"*.json"}, QDir::Files, QDir::Name)) {
        const QJsonObject envelope =
            QJsonDocument::fromJson(readAll(folder.filePath(name))).object();
        if (envelope.value("mail_from").toString() != sender) continue;
        found.append({envelope, readAll(folder.filePath(envelope.value("file").toString()))});
    }
    return found;
}

}  // namespace quillon::testing
