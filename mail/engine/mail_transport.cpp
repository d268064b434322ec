/*
 * Turns a send job into a message and hands it to a transport. carryOut() gathers the attachments
 * in one of two ways. It either writes them all into one archive on disk and reads that back, or
 * it reads each local file while received parts keep their held bytes. The transport, sendOverSmtp
 * by default, then builds the message and sends it with an envelope taken from the From, To and CC
 * fields.
 */
#include "mail/engine/mail_transport.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include "mail/engine/recipients.h"
#include "platform/zip/zip_writer.h"

namespace quillon::mail {

namespace {

// Returns an empty string on success, else the text to show. On failure, bytes is left as it was.
QString readFile(const QString& path, QByteArray* bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString("Cannot read the attachment \"%1\": %2").arg(path, file.errorString());
    *bytes = file.readAll();
    return {};
}

}  // namespace

QString sendOverSmtp(const SendOrder& order) {
    const BuiltMessage built = buildMessage(order.mail, QDateTime::currentDateTime());
    // A build error stops the send before any connection is made.
    if (!built.error.isEmpty()) return built.error;
    SmtpRequest request = order.server;
    // The envelope sender is the bare address, without any display name.
    request.from = bareAddress(order.mail.from);
    request.recipients = envelopeRecipients(order.mail.to, order.mail.cc);
    request.message = built.bytes;
    const net::Outcome outcome = sendSmtp(request, order.cancelled);
    return outcome.ok ? QString() : outcome.error;
}

SendResult carryOut(const SendJob& job, const MailTransport& transport) {
    SendOrder order{job.mail, job.server, job.cancelled};
    // Zip with an empty list takes the else branch, which appends nothing.
    if (job.zip && !job.attachments.isEmpty()) {
        QList<zip::ZipEntry> entries;
        for (const AttachmentSource& source : job.attachments)
            entries.append(
                {source.received() ? source.name : QFileInfo(source.localPath).fileName(),
                 source.localPath, source.content});
        const QString error = zip::writeZip(job.zipPath, entries);
        // zipFailed is true only for archive failures, and nothing has been sent then.
        if (!error.isEmpty()) return {error, true};
        QByteArray archive;
        if (const QString readError = readFile(job.zipPath, &archive); !readError.isEmpty())
            return {readError, true};
        // The archive is attached under its file name only: /data/pics.zip goes as pics.zip.
        order.mail.attachments.append({QFileInfo(job.zipPath).fileName(), archive});
    } else {
        for (const AttachmentSource& source : job.attachments) {
            OutgoingPart part{source.name, source.content};
            // A received part keeps its held name and bytes. Only local files are read now, so
            // their content is taken as it is at send time.
            if (!source.received()) {
                part.fileName = QFileInfo(source.localPath).fileName();
                if (const QString error = readFile(source.localPath, &part.content);
                    !error.isEmpty())
                    return {error, false};
            }
            order.mail.attachments.append(part);
        }
    }
    return {transport(order), false};
}

}  // namespace quillon::mail
