#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <functional>

#include "mail/engine/message_builder.h"
#include "platform/mail/smtp_client.h"

// How the mail window's send reaches a server. Everything here runs on a worker thread and
// touches no widget: the window gathers a SendJob from what it shows, carryOut() turns it into
// a message and hands it to the transport, and the window reports the result.
namespace quillon::mail {

// One entry of the attachment list: a file of the user's, or a part of a received message held
// as its own bytes, which is never looked up as a file.
struct AttachmentSource {
    QString name;        // a local file's full path, a received part's own name
    QString localPath;   // set for a local file
    QByteArray content;  // a received part's bytes
    bool received() const { return localPath.isEmpty(); }
};

// A message ready to go and the account to send it with (host, port, login; the envelope is
// made from the message).
struct SendOrder {
    OutgoingMail mail;
    SmtpRequest server;
    // Turns true when the program closes while the send runs: the transfer then stops.
    const std::atomic_bool* cancelled = nullptr;
};
// Returns "" when the server took the message, else the error to show.
using MailTransport = std::function<QString(const SendOrder&)>;

// The program's transport: builds the message with GMime and sends it over SMTP; MAIL FROM is
// the From address, RCPT the To entries and then the CC entries.
QString sendOverSmtp(const SendOrder& order);

struct SendJob {
    OutgoingMail mail;  // the boxes; its attachments are filled by carryOut()
    QList<AttachmentSource> attachments;
    bool zip = false;  // attach the list as one archive written at zipPath
    QString zipPath;
    SmtpRequest server;
    const std::atomic_bool* cancelled = nullptr;
};

struct SendResult {
    QString error;           // "" when sent
    bool zipFailed = false;  // the archive could not be written; nothing was sent
};

// Writes the archive when asked, reads the listed files and sends. Reads each file when it
// runs, so a send carries the files as they are at that moment.
SendResult carryOut(const SendJob& job, const MailTransport& transport);

}  // namespace quillon::mail
