/*
 * Builds and reads the account record. accountRecordFromRow turns a row into eleven texts;
 * accountRecordLines puts the marker before them, and accountRecordBytes joins the lines as UTF-8
 * with a line feed after each. parseAccountRecord goes the other way, with checks on size,
 * encoding, line count and ports. storeAccountRecord writes a record into the table, checks the
 * ports again and throws TableError where parsing would refuse.
 */
#include "mail/account_record.h"

#include <QStringDecoder>

#include "mail/account_fields.h"

namespace quillon::mail {

using namespace accountfields;

namespace {

// LastUpdated, field 11, is not among them; with the marker that makes twelve lines.
constexpr int kFieldCount = 11;  // fields 0 to 10 travel
constexpr int kLineCount = kFieldCount + 1;

// No port gives an empty line, which parsing accepts and storing leaves untouched.
QString portText(const std::optional<int>& port) {
    return port ? QString::number(*port) : QString();
}

bool isPortField(int pos) { return pos == POPPort || pos == SMTPPort; }

std::optional<AccountRecord> refuse(QString* why, const QString& reason) {
    if (why) *why = reason;
    return std::nullopt;
}

std::optional<QString> decodeText(const QByteArray& bytes) {
    // Without a byte-order mark, UTF-8 is assumed; a decoding error then refuses the whole record.
    const auto bomEncoding = QStringConverter::encodingForData(bytes);
    QStringDecoder decoder(bomEncoding.value_or(QStringConverter::Utf8));
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

}  // namespace

QString accountRecordMarker() { return QStringLiteral("|##|"); }

AccountRecord accountRecordFromRow(const AccountRow& row) {
    return {{row.accountName, row.popServer, portText(row.popPort), row.popAccount, row.popPassword,
             row.emailAddress, row.smtpServer, portText(row.smtpPort), row.smtpType,
             row.smtpAccount, row.smtpPassword}};
}

QStringList accountRecordLines(const AccountRecord& record) {
    QStringList lines{accountRecordMarker()};
    // value() gives empty text for a missing field, so a record with fewer than eleven fields
    // still yields twelve lines.
    for (int pos = 0; pos < kFieldCount; ++pos) lines += record.fields.value(pos);
    return lines;
}

QByteArray accountRecordBytes(const AccountRecord& record) {
    QByteArray bytes;
    for (const QString& line : accountRecordLines(record)) bytes += line.toUtf8() + '\n';
    return bytes;
}

std::optional<AccountRecord> parseAccountRecord(const QByteArray& bytes, QString* why) {
    if (bytes.size() > kMaxAccountRecordBytes)
        return refuse(why, QStringLiteral("The account record is too large."));
    const std::optional<QString> text = decodeText(bytes);
    if (!text) return refuse(why, QStringLiteral("The account record is not readable text."));

    QStringList lines = text->split(u'\n');
    // Every line ends with a line feed, so the last one leaves an empty piece behind it.
    if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
    for (QString& line : lines) {
        // Split on line feeds alone leaves the carriage return of "\r\n" at the line's end; one is
        // removed.
        if (line.endsWith(u'\r')) line.chop(1);
    }
    if (lines.size() != kLineCount)
        return refuse(why, QStringLiteral("The account record does not hold twelve lines."));

    AccountRecord record;
    for (int pos = 0; pos < kFieldCount; ++pos) {
        // pos + 1 skips the marker line, which is never compared.
        const QString& line = lines.at(pos + 1);
        // The port text is kept as received: " 995 " passes, since portFromText trims, and is
        // stored with its blanks.
        if (isPortField(pos) && !line.trimmed().isEmpty() && !portFromText(line))
            return refuse(why, QStringLiteral("The account record holds a port that is not "
                                              "a number from 1 to 65535."));
        record.fields += line;
    }
    return record;
}

QString storeAccountRecord(Table& table, const AccountRecord& record) {
    // Checked before the table is touched, so a bad port throws without leaving a row half-edited.
    for (const int pos : {int(POPPort), int(SMTPPort)}) {
        const QString& text = record.fields.value(pos);
        if (!text.trimmed().isEmpty() && !portFromText(text))
            throw TableError(
                QStringLiteral("The account record holds a port that is not a "
                               "number from 1 to 65535."));
    }
    const QString name = record.fields.value(AccountName).trimmed();
    // An all-blank name is looked up, and stored, as empty text.
    if (table.locate(QStringLiteral("AccountName"), name))
        table.edit();
    else
        table.append();
    table.setField(AccountName, name);
    for (int pos = AccountName + 1; pos < kFieldCount; ++pos) {
        const QString& text = record.fields.value(pos);
        // A blank field cannot clear a stored value; it keeps what the row held.
        if (text.trimmed().isEmpty()) continue;
        if (isPortField(pos))
            table.setField(pos, *portFromText(text));
        else
            table.setField(pos, text);
    }
    // With the account steps attached, posting also stamps LastUpdated.
    table.post();
    return name;
}

}  // namespace quillon::mail
