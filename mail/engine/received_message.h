#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace quillon {

struct ReceivedAttachment {
    QString name;     // cleaned (see cleanAttachmentName): never a path
    QByteArray data;  // decoded from its transfer encoding
};

// A received mail as the mail window shows it, read from the bytes the server sent.
struct ReceivedMessage {
    QString from;     // as written in the header, display names decoded: "Name <addr>"
    QString to;       // the addresses only, joined by ", "
    QString cc;       // likewise
    QString subject;  // decoded
    QDateTime date;   // local time; invalid when the mail has no readable date
    // The last text part in part order (an HTML part after a plain one wins), in UTF-8; the
    // mail's own body when that part is empty.
    QString text;
    QList<ReceivedAttachment> attachments;  // in part order
};

// Reads a whole mail, or only its header block (then text and attachments stay empty).
// Anything unreadable gives empty fields, never an error.
ReceivedMessage parseReceivedMessage(const QByteArray& bytes);

// A date as the message list and the date label show it: "dd mmm yyyy hh:mm:ss" on a 24-hour
// clock with the system's short month name; empty for an invalid date.
QString mailDateText(const QDateTime& date);

}  // namespace quillon
