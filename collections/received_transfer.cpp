#include "collections/received_transfer.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <cstdio>

#include "collections/transfer_files.h"
#include "tables/received_table.h"
#include "tables/schemas.h"

namespace quillon::transfer {

ReceivedKind kindOf(const QString& hint) {
    if (hint.startsWith(QLatin1String("Text"))) return ReceivedKind::Text;
    if (hint.startsWith(QLatin1String("File"))) return ReceivedKind::File;
    if (hint.startsWith(QLatin1String("EMail"))) return ReceivedKind::EMail;
    return ReceivedKind::Other;
}

QString withoutControls(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text)
        if (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format) kept += c;
    return kept;
}

QStringList textLines(const QByteArray& data) {
    const std::optional<QStringConverter::Encoding> marked =
        QStringConverter::encodingForData(data);
    QStringDecoder decoder(marked.value_or(QStringConverter::Utf8));
    const QString text = decoder.decode(data);
    QStringList lines = text.split(QLatin1Char('\n'));
    // A text ending in a line feed has no further line after it.
    if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
    for (QString& line : lines) line = withoutControls(line);
    return lines;
}

std::optional<QString> fitAddress(const QString& text) {
    const QString address = withoutControls(text).trimmed();
    if (address.isEmpty() || address.size() > kMostAddressChars) return std::nullopt;
    // "File:" opens a local file whatever follows it, and so does an absolute path.
    if (address.startsWith(QLatin1String("file:"), Qt::CaseInsensitive) ||
        address.startsWith(QLatin1Char('/')) || address.startsWith(QLatin1Char('\\')))
        return std::nullopt;
    // What precedes the first colon is a scheme, unless only digits follow the colon up to the
    // first "/" or the end: then it is a host and its port.
    static const QRegularExpression schemed(
        QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):(?!\\d+(/|$))"));
    const QRegularExpressionMatch match = schemed.match(address);
    if (match.hasMatch()) {
        static const QStringList allowed{QStringLiteral("http"), QStringLiteral("https"),
                                         QStringLiteral("ftp")};
        if (!allowed.contains(match.captured(1).toLower())) return std::nullopt;
    }
    return address;
}

std::optional<QString> receivedAddress(const QByteArray& data) {
    const QStringList lines = textLines(data);
    if (lines.isEmpty()) return std::nullopt;
    return fitAddress(lines.first());
}

std::optional<QString> transferFileName(const QString& hint) {
    if (kindOf(hint) != ReceivedKind::File) return std::nullopt;
    const QString name = hint.mid(4);
    if (name == kBookmarksFile || name == kListsFile) return name;
    return std::nullopt;
}

bool storeTransferFile(const QString& folder, const QString& name, const QByteArray& data,
                       QString& why) {
    const TableSchema& schema =
        name == kBookmarksFile ? schemas::tranBookMrks() : schemas::tranLists();
    const QString target = QDir(folder).filePath(name);
    QTemporaryFile received(QDir(folder).filePath(QStringLiteral(".received-XXXXXX.tmp")));
    if (!received.open() || received.write(data) != data.size() || !received.flush()) {
        why = QStringLiteral("cannot be written to the data folder");
        return false;
    }
    received.close();
    why = checkReceivedTableFile(schema, received.fileName(), kMostReceivedTableBytes);
    if (!why.isEmpty()) return false;
    // Renamed over the old file in one step: a reader sees the old file or the new one.
    if (std::rename(QFile::encodeName(received.fileName()).constData(),
                    QFile::encodeName(target).constData()) != 0) {
        why = QStringLiteral("cannot take the place of the old file");
        return false;
    }
    received.setAutoRemove(false);
    return true;
}

}  // namespace quillon::transfer
