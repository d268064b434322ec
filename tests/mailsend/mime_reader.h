#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

namespace quillon::testing {

// A received message read back with GMime's parser, decoded the way a mail client shows it.
struct ReadPart {
    QString fileName;
    QString contentType;
    QByteArray content;  // transfer encoding undone
};

struct ReadMessage {
    bool parsed = false;
    QString from, replyTo, to, cc, subject, date, messageId;
    QString body;  // the text/plain part, decoded to text
    QList<ReadPart> attachments;
};

ReadMessage readMessage(const QByteArray& bytes);

}  // namespace quillon::testing
