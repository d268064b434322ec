#include "tests/support/pop3_test_server.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

namespace quillon::testing {

namespace {

constexpr auto script = QUILLON_DOVECOT_SCRIPT;

bool runScript(const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QString::fromUtf8(script), arguments);
    return process.waitForFinished(30'000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

}  // namespace

Pop3TestServer::Pop3TestServer() : folder(QDir::tempPath() + "/quillon-pop3-XXXXXX") {
    const QStringList ports = qEnvironmentVariable("QUILLON_POP3_PORTS").split('-');
    if (ports.size() == 2) {
        plain = ports.at(0).toUShort();
        tls = ports.at(1).toUShort();
    }
    if (!plain || !tls || !folder.isValid()) return;
    // The ports lie in the range the system also hands out to outgoing connections, so one of
    // them can be taken for a moment.
    for (int attempt = 0; attempt < 5 && !running; ++attempt) {
        if (attempt > 0) QThread::msleep(500);
        running = runScript({"start", folder.path(), QString::number(plain), QString::number(tls)});
    }
}

Pop3TestServer::~Pop3TestServer() {
    if (running) runScript({"stop", folder.path()});
}

QString Pop3TestServer::caFile() const { return folder.filePath("tls/cert.pem"); }

QString Pop3TestServer::maildir(const QString& user) const {
    return folder.filePath("mail/" + user + "/Maildir");
}

void Pop3TestServer::drop(const QString& user, const QByteArray& mail) {
    // The leading number orders the mails dovecot has not seen yet; the counter orders drops
    // within one second.
    const QString name = QStringLiteral("%1.M%2P%3.fixture")
                             .arg(QDateTime::currentSecsSinceEpoch())
                             .arg(++dropped, 6, 10, QLatin1Char('0'))
                             .arg(QCoreApplication::applicationPid());
    const QString temporary = maildir(user) + "/tmp/" + name;
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly) || file.write(mail) != mail.size()) return;
    file.close();
    ::chmod(QFile::encodeName(temporary).constData(), 0644);  // dovecot reads it as nobody
    QFile::rename(temporary, maildir(user) + "/new/" + name);
}

void Pop3TestServer::clear() { runScript({"clear", folder.path()}); }

int Pop3TestServer::storedCount(const QString& user) const {
    return int(QDir(maildir(user) + "/new").entryList(QDir::Files).size() +
               QDir(maildir(user) + "/cur").entryList(QDir::Files).size());
}

}  // namespace quillon::testing
