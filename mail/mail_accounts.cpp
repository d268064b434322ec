#include "mail/mail_accounts.h"

#include "tables/opener.h"
#include "tables/schemas.h"

namespace quillon::mail {

using State = Table::State;

MailAccounts::MailAccounts(std::function<QString()> tablePath, QObject* parent)
    : QObject(parent), pathOfTable(std::move(tablePath)), accountTable(schemas::emailCfg()) {
    attachAccountSteps(accountTable);
}

MailAccounts::~MailAccounts() { closeReporting(accountTable); }

bool MailAccounts::open() {
    const bool opened = openAccountTable(accountTable, pathOfTable());
    if (opened) readRows();
    emit accountsChanged();
    return opened;
}

void MailAccounts::close() {
    if (!accountTable.active()) return;
    if (accountTable.state() != State::Browse) accountTable.cancel();
    readRows();
    closeReporting(accountTable);
    emit accountsChanged();
}

std::optional<AccountRow> MailAccounts::account(const QString& name) const {
    for (const AccountRow& row : rows)
        if (row.accountName == name) return row;
    return std::nullopt;
}

void MailAccounts::saveEditedRow() {
    accountTable.post();
    accountTable.saveToFile();
    readRows();
    emit accountsChanged();
}

QString MailAccounts::storeReceived(const AccountRecord& record) {
    QString name;
    try {
        name = storeAccountRecord(accountTable, record);
        accountTable.saveToFile();
    } catch (...) {
        if (accountTable.state() != State::Browse) accountTable.cancel();
        throw;
    }
    readRows();
    emit accountsChanged();
    return name;
}

// Walks the rows in browse state and comes back to the row that was current.
void MailAccounts::readRows() {
    if (accountTable.state() != State::Browse) return;
    rows.clear();
    const int current = accountTable.recNo();
    for (accountTable.first(); !accountTable.eof(); accountTable.next())
        rows << readAccountRow(accountTable);
    accountTable.first();
    for (int i = 0; i < current; ++i) accountTable.next();
}

}  // namespace quillon::mail
