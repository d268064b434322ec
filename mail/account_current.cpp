/*
 * Holds the one program-wide current account and copies a stored row into it, unscrambling the
 * passwords and turning the SMTP type text into a login kind.
 */
#include "mail/account_current.h"

#include "passwords/scrambling.h"

namespace quillon::mail {

CurrentAccount& currentAccount() {
    static CurrentAccount account;
    return account;
}

// Exact comparison: "none", " None" or an empty type all give 1.
int authTypeOf(const QString& smtpType) { return smtpType == noLoginText() ? 0 : 1; }

void makeAccountCurrent(const AccountRow& row, CurrentAccount& account) {
    account.popServer = row.popServer;
    account.popPort = row.popPort.value_or(0);
    account.popAccount = row.popAccount;
    // An empty stored password leaves the current one as it was, so the last password used stays
    // in place.
    if (!row.popPassword.isEmpty()) account.popPassword = unscramblePassword(row.popPassword);
    account.smtpServer = row.smtpServer;
    account.smtpPort = row.smtpPort.value_or(0);
    account.smtpAccount = row.smtpAccount;
    if (!row.smtpPassword.isEmpty()) account.smtpPassword = unscramblePassword(row.smtpPassword);
    account.smtpLoginKind = authTypeOf(row.smtpType);
}

}  // namespace quillon::mail
