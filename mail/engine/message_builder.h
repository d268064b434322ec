#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace quillon::mail {

// One file to attach, already read: its name as the recipient will see it and its bytes.
struct OutgoingPart {
    QString fileName;
    QByteArray content;
};

struct OutgoingMail {
    QString from;  // one address, also the Reply-To
    QString to;    // address lists as typed: ";" or "," between entries
    QString cc;
    QString subject;  // any text; non-ASCII is encoded
    QString body;     // lines separated by "\n"
    QList<OutgoingPart> attachments;
};

struct BuiltMessage {
    QByteArray bytes;  // the whole message, CRLF line ends; empty when `error` is set
    QString error;     // an address that cannot be read
};

// A standard MIME message: From, Reply-To, To, Cc, Subject, Date (`date`), a fresh Message-ID,
// MIME-Version; a text/plain UTF-8 body, and with attachments multipart/mixed with one base64
// part per file, its type guessed from its name and content. A file's name goes out as
// cleanAttachmentName() makes it (no controls, no folders), encoded by RFC 2231 when it is not
// ASCII. Safe to call from any thread.
BuiltMessage buildMessage(const OutgoingMail& mail, const QDateTime& date);

}  // namespace quillon::mail
