/*
 * Builds JSON objects for managers, profiles and received resources, and prints events as compact
 * one-line JSON on stdout. The builders make the fields that are handed to printEvent.
 */
#include "platform/link/peer/event_printer.h"

#include <QJsonDocument>
#include <QMutex>
#include <QStringDecoder>
#include <cstdio>

namespace quillon::link::peer {

void printEvent(const char* event, QJsonObject fields) {
    static QMutex mutex;
    // The "event" key replaces any field of the same name that the caller passed.
    fields.insert(QStringLiteral("event"), QString::fromLatin1(event));
    const QByteArray line = QJsonDocument(fields).toJson(QJsonDocument::Compact) + '\n';
    // The line is serialised before the lock is taken, so only the write and the flush are
    // serialised and lines from different threads never interleave.
    QMutexLocker lock(&mutex);
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
}

QJsonObject managerJson(const ManagerInfo& manager) {
    return {{QStringLiteral("id"), manager.id}, {QStringLiteral("text"), manager.text}};
}

QJsonObject profileJson(const ProfileInfo& profile) {
    return {{QStringLiteral("id"), profile.id},
            {QStringLiteral("text"), profile.text},
            {QStringLiteral("manager"), profile.managerId}};
}

QJsonObject resourceJson(const ReceivedResource& resource) {
    QJsonObject fields{{QStringLiteral("description"), resource.hint},
                       {QStringLiteral("size"), double(resource.data.size())},
                       {QStringLiteral("base64"), QString::fromLatin1(resource.data.toBase64())},
                       {QStringLiteral("from"), resource.senderProfileId}};
    // The whole buffer is decoded at once and hasError reports any invalid sequence. In that case
    // only the base64 form is printed; empty data decodes to an empty text.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(resource.data);
    if (!decoder.hasError()) fields.insert(QStringLiteral("text"), text);
    return fields;
}

}  // namespace quillon::link::peer
