/*
 * Owns the account table and a copy of its rows. Each operation that reopens or changes the table
 * ends with readRows() and an accountsChanged() signal, so the copy follows the table. The path is
 * asked for on every open, and the account steps are attached once, in the constructor.
 */
#include "mail/mail_accounts.h"

#include "tables/opener.h"
#include "tables/schemas.h"

namespace quillon::mail {

using State = Table::State;

MailAccounts::MailAccounts(std::function<QString()> tablePath, QObject* parent)
    : QObject(parent), pathOfTable_(std::move(tablePath)), accountTable_(schemas::emailCfg()) {
    attachAccountSteps(accountTable_);
}

MailAccounts::~MailAccounts() { closeReporting(accountTable_); }

bool MailAccounts::open() {
    const bool opened = openAccountTable(accountTable_, pathOfTable_());
    // A failed open leaves the previous copy of the rows as it was, but listeners are told either
    // way.
    if (opened) readRows();
    emit accountsChanged();
    return opened;
}

void MailAccounts::close() {
    if (!accountTable_.active()) return;
    // An unposted edit is cancelled first, because readRows() reads only in browse state; the copy
    // is refreshed before the table closes.
    if (accountTable_.state() != State::Browse) accountTable_.cancel();
    readRows();
    closeReporting(accountTable_);
    emit accountsChanged();
}

std::optional<AccountRow> MailAccounts::account(const QString& name) const {
    for (const AccountRow& row : rows_)
        if (row.accountName == name) return row;
    return std::nullopt;
}

void MailAccounts::saveEditedRow() {
    accountTable_.post();
    accountTable_.saveToFile();
    readRows();
    emit accountsChanged();
}

QString MailAccounts::storeReceived(const AccountRecord& record) {
    QString name;
    try {
        name = storeAccountRecord(accountTable_, record);
        accountTable_.saveToFile();
    } catch (...) {
        // A failed store must not leave the table in edit or insert state, so the row is cancelled
        // and the same exception is rethrown.
        if (accountTable_.state() != State::Browse) accountTable_.cancel();
        throw;
    }
    readRows();
    emit accountsChanged();
    return name;
}

// Walks the rows in browse state and comes back to the row that was current.
void MailAccounts::readRows() {
    // Outside browse state the copy is left as it was.
    if (accountTable_.state() != State::Browse) return;
    rows_.clear();
    const int current = accountTable_.recNo();
    for (accountTable_.first(); !accountTable_.eof(); accountTable_.next())
        rows_ << readAccountRow(accountTable_);
    accountTable_.first();
    // The row that was current is found again by stepping next() from the first row as many times
    // as recNo() gave.
    for (int i = 0; i < current; ++i) accountTable_.next();
}

}  // namespace quillon::mail
