#pragma once

#include <QString>

#include "mail/account_store.h"

// The current mail account: what sending and receiving use. One program-wide instance,
// read and written on the UI thread only. Passwords are held plain here; only the stored
// copies in EMailCfg.cds are scrambled.
//
// Writers: the mail window when it makes a stored account current (makeAccountCurrent), the
// setup dialog's Save (the two passwords) and its OK (all nine).
namespace quillon::mail {

struct CurrentAccount {
    QString popServer;
    int popPort = 0;  // 995 means implicit TLS
    QString popAccount;
    QString popPassword;
    QString smtpServer;
    int smtpPort = 0;  // 465 means implicit TLS
    QString smtpAccount;
    QString smtpPassword;
    int smtpLoginKind = 0;  // 0 no login, 1 simple login, -1 none chosen (keep the client's)
};

CurrentAccount& currentAccount();

// The login kind a stored SMTPType stands for: 0 for exactly "None", else 1.
int authTypeOf(const QString& smtpType);

// Makes a stored account current: servers, ports, user names and login kind from the row; a
// password only when the row stores one (unscrambled), else the variable keeps its value. A
// row without a port gives 0. The row's EMailAddress (the sender) is the caller's to use.
void makeAccountCurrent(const AccountRow& row, CurrentAccount& account);

}  // namespace quillon::mail
