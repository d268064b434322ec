/*
 * Opens the accounts table, gives each appended row its defaults and stamps each post through the
 * table's hooks, reads the current row into an AccountRow and checks typed ports and passwords.
 * The defaults and the stamp apply only after attachAccountSteps has set the hooks.
 */
#include "mail/account_store.h"

#include <QDateTime>

#include "collections/date_time_text.h"
#include "mail/account_fields.h"
#include "tables/opener.h"
#include "tables/schemas.h"

namespace quillon::mail {

using namespace accountfields;

QString noLoginText() { return QStringLiteral("None"); }

QString simpleLoginText() { return QStringLiteral("Simple Login"); }

bool openAccountTable(Table& table, const QString& path) {
    // Closing first writes pending changes by the close rule before the table is reopened.
    if (table.active()) closeReporting(table);
    openOrCreate(table, path);
    // The table stays inactive when the file could not be read.
    if (!table.active()) return false;
    table.setIndexFieldNames(QStringLiteral("AccountName"));
    // The key order is set before first(), so the first row is the one with the lowest
    // AccountName.
    table.first();
    return true;
}

void attachAccountSteps(Table& table) {
    table.onNewRecord = setNewAccountDefaults;
    table.onBeforePost = stampLastUpdated;
}

void setNewAccountDefaults(Table& table) {
    table.setField(POPPort, kPlainPopPort);
    table.setField(SMTPPort, kPlainSmtpPort);
    table.setField(SMTPType, simpleLoginText());
}

void stampLastUpdated(Table& table) {
    QDateTime now = QDateTime::currentDateTime();
    // Drops the milliseconds so the stamp holds whole seconds: 10:04:07.823 becomes 10:04:07.
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    table.setField(LastUpdated, dateTimeText(now));
}

namespace {

// Only a null field gives no port; any other value goes through toInt, which yields 0 for text
// that is not a number.
std::optional<int> portOf(const QVariant& value) {
    if (value.isNull()) return std::nullopt;
    return value.toInt();
}

}  // namespace

AccountRow readAccountRow(const Table& table) {
    auto text = [&table](int pos) { return table.field(pos).toString(); };
    AccountRow row;
    row.accountName = text(AccountName);
    row.popServer = text(POPServer);
    row.popPort = portOf(table.field(POPPort));
    row.popAccount = text(POPAccount);
    row.popPassword = text(POPPassword);
    row.emailAddress = text(EMailAddress);
    row.smtpServer = text(SMTPServer);
    row.smtpPort = portOf(table.field(SMTPPort));
    row.smtpType = text(SMTPType);
    row.smtpAccount = text(SMTPAccount);
    row.smtpPassword = text(SMTPPassword);
    return row;
}

std::optional<int> portFromText(const QString& text) {
    bool ok = false;
    // " 25 " gives 25; "", "0" and "70000" give no port.
    const int port = text.trimmed().toInt(&ok);
    if (!ok || port < 1 || port > 65535) return std::nullopt;
    return port;
}

PasswordProblem passwordProblem(const QString& plain) {
    // Characters are checked before the length, so a 30-character password holding 'é' is
    // Untranslatable, not TooLong.
    for (const QChar c : plain) {
        if (c < QChar(u' ') || c > QChar(u'~')) return PasswordProblem::Untranslatable;
    }
    if (plain.size() > kMaxPasswordLength) return PasswordProblem::TooLong;
    return PasswordProblem::None;
}

}  // namespace quillon::mail
