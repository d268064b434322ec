// How the setup dialog's boxes follow the accounts table, and how typed text gets back.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "mail/account_fields.h"
#include "mail/account_store.h"
#include "mail/accounts_dialog.h"
#include "mainwindow/main_window.h"
#include "passwords/scrambling.h"
#include "tables/opener.h"

namespace AccountField = quillon::accountfields;
using State = quillon::Table::State;

QLineEdit* AccountsDialog::boundBox(int field) const {
    switch (field) {
        case AccountField::EMailAddress:
            return Email;
        case AccountField::AccountName:
            return AccountName;
        case AccountField::POPServer:
            return POPServer;
        case AccountField::POPPort:
            return POPPort;
        case AccountField::SMTPServer:
            return SMTPServer;
        case AccountField::SMTPPort:
            return SMTPPort;
        default:
            return nullptr;
    }
}

void AccountsDialog::commitBox(int field) {
    if (!typedInto[field]) return;
    typedInto[field] = false;
    const QString text = boundBox(field)->text();
    if (field == AccountField::POPPort || field == AccountField::SMTPPort) {
        const std::optional<int> port = quillon::mail::portFromText(text);
        if (!port) throw quillon::TableError("Port: enter a number from 1 to 65535.");
        if (accountTable.field(field) == QVariant(*port)) return;
        editRow();
        accountTable.setField(field, *port);
        return;
    }
    if (text == accountTable.field(field).toString()) return;
    editRow();
    accountTable.setField(field, text);
}

void AccountsDialog::commitBoundBoxes() {
    for (const int field :
         {AccountField::EMailAddress, AccountField::AccountName, AccountField::POPServer,
          AccountField::POPPort, AccountField::SMTPServer, AccountField::SMTPPort})
        commitBox(field);
}

bool AccountsDialog::hasRow() const {
    const State state = accountTable.state();
    return state == State::Edit || state == State::Insert ||
           (state == State::Browse && !accountTable.isEmpty());
}

void AccountsDialog::editRow() {
    if (accountTable.state() != State::Browse) return;
    if (accountTable.isEmpty())
        accountTable.append();
    else
        accountTable.edit();
}

void AccountsDialog::runCommand(const std::function<void()>& command) {
    // A box losing its focus as the dialog closes finds the table closed: nothing to write.
    if (!accountTable.active()) return;
    quillon::guarded([&] {
        commitBoundBoxes();
        command();
    });
    showBoundFields();
}

void AccountsDialog::openAccounts() {
    quillon::guarded([this] { mailAccounts.open(); });
    showRow();
}

void AccountsDialog::showRow() {
    showBoundFields();
    showAccountBoxes();
    SetCHKSecure();
}

void AccountsDialog::showBoundFields() {
    for (const int field :
         {AccountField::EMailAddress, AccountField::AccountName, AccountField::POPServer,
          AccountField::POPPort, AccountField::SMTPServer, AccountField::SMTPPort}) {
        boundBox(field)->setText(accountTable.field(field).toString());
        typedInto[field] = false;
    }
    cboAuthType->setCurrentIndex(
        cboAuthType->findText(accountTable.field(AccountField::SMTPType).toString()));
}

void AccountsDialog::showAccountBoxes() {
    POPAccount->setText(accountTable.field(AccountField::POPAccount).toString());
    POPPassword->setText(
        quillon::unscramblePassword(accountTable.field(AccountField::POPPassword).toString()));
    SMTPAccount->setText(accountTable.field(AccountField::SMTPAccount).toString());
    SMTPPassword->setText(
        quillon::unscramblePassword(accountTable.field(AccountField::SMTPPassword).toString()));
}

void AccountsDialog::SetCHKSecure() {
    if (POPPort->text() == QLatin1String("110")) CHKSECURE->setChecked(false);
    if (POPPort->text() == QLatin1String("995")) CHKSECURE->setChecked(true);
}
