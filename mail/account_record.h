#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "mail/account_store.h"

// The account record exchanged with the paired device under the resource name "EMail":
// twelve lines of UTF-8 text, each ended by a line feed. Line 0 is the marker "|##|"; lines
// 1 to 11 hold fields 0 to 10 of the account's row (AccountName, POPServer, POPPort,
// POPAccount, POPPassword, EMailAddress, SMTPServer, SMTPPort, SMTPType, SMTPAccount,
// SMTPPassword). Ports are decimal text; passwords travel as stored, scrambled; a field
// without a value is an empty line. LastUpdated is not sent.
//
// Building and parsing are exact inverses for every record this program builds.
namespace quillon::mail {

QString accountRecordMarker();  // "|##|"
// The largest record accepted from a peer.
inline constexpr qsizetype kMaxAccountRecordBytes = 16 * 1024;

struct AccountRecord {
    // Eleven texts, field 0 to field 10, as written on lines 1 to 11.
    QStringList fields;
};

AccountRecord accountRecordFromRow(const AccountRow& row);
// The twelve lines, marker first.
QStringList accountRecordLines(const AccountRecord& record);
QByteArray accountRecordBytes(const AccountRecord& record);

// Reads a received record. A byte-order mark selects the encoding, else UTF-8; "\r\n" line
// ends are accepted. Refused (nullopt, with the reason in `why`) when it is larger than
// kMaxAccountRecordBytes, is not valid text, has fewer than twelve lines or text after the
// twelfth, or holds a port line that is neither blank nor a port from 1 to 65535. Line 0 is
// not checked.
std::optional<AccountRecord> parseAccountRecord(const QByteArray& bytes, QString* why = nullptr);

// Stores a received record in an open accounts table in browse state (with the account steps
// attached): the row whose AccountName equals field 0 trimmed is edited, or a new row is
// appended; AccountName := that trimmed name; every other field whose text is blank after
// trimming stays as it is, the rest replace the fields whole (ports as numbers, passwords as
// received, already scrambled). Posts the row, leaving it current, and returns the name. The
// caller writes the file.
QString storeAccountRecord(Table& table, const AccountRecord& record);

}  // namespace quillon::mail
