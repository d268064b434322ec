#include "mail/account_current.h"

#include "passwords/scrambling.h"

namespace quillon::mail {

CurrentAccount& currentAccount() {
    static CurrentAccount account;
    return account;
}

int authTypeOf(const QString& smtpType) { return smtpType == noLoginText() ? 0 : 1; }

void makeAccountCurrent(const AccountRow& row, CurrentAccount& account) {
    account.POP_SERVER = row.popServer;
    account.POP_PORT = row.popPort.value_or(0);
    account.POP_ACCOUNT = row.popAccount;
    if (!row.popPassword.isEmpty()) account.POP_PASSWORD = unscramblePassword(row.popPassword);
    account.SMTP_SERVER = row.smtpServer;
    account.SMTP_PORT = row.smtpPort.value_or(0);
    account.SMTP_ACCOUNT = row.smtpAccount;
    if (!row.smtpPassword.isEmpty()) account.SMTP_PASSWORD = unscramblePassword(row.smtpPassword);
    account.SMTP_AUTHTYPE = authTypeOf(row.smtpType);
}

}  // namespace quillon::mail
