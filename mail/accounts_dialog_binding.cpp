// How the setup dialog's boxes follow the accounts table, and how typed text gets back.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "mail/account_fields.h"
#include "mail/account_store.h"
#include "mail/accounts_dialog.h"
#include "passwords/scrambling.h"
#include "tables/opener.h"

namespace AccountField = quillon::accountfields;
using State = quillon::Table::State;

// Maps a field to the line edit bound to it; any field outside the six bound ones, such as
// SMTPType or the account and password fields, gives null, so callers pass only the six fields
// listed in commitBoundBoxes and showBoundFields.
QLineEdit* AccountsDialog::boundBox(int field) const {
    switch (field) {
        case AccountField::EMailAddress:
            return emailBox_;
        case AccountField::AccountName:
            return accountNameBox_;
        case AccountField::POPServer:
            return popServerBox_;
        case AccountField::POPPort:
            return popPortBox_;
        case AccountField::SMTPServer:
            return smtpServerBox_;
        case AccountField::SMTPPort:
            return smtpPortBox_;
        default:
            return nullptr;
    }
}

// Writes a box into the row only if the user typed into it since it was last shown, and only if
// its text differs from the row, so leaving an untouched box never puts the row into editing; the
// flag is cleared first, so a port that fails to parse throws only once.
void AccountsDialog::commitBox(int field) {
    if (!typedInto_[field]) return;
    typedInto_[field] = false;
    const QString text = boundBox(field)->text();
    if (field == AccountField::POPPort || field == AccountField::SMTPPort) {
        const std::optional<int> port = quillon::mail::portFromText(text);
        if (!port) throw quillon::TableError("Port: enter a number from 1 to 65535.");
        if (accountTable_.field(field) == QVariant(*port)) return;
        editRow();
        accountTable_.setField(field, *port);
        return;
    }
    if (text == accountTable_.field(field).toString()) return;
    editRow();
    accountTable_.setField(field, text);
}

// A port that throws stops this loop, so the boxes after it are not committed; runCommand then
// shows the row again, which replaces their text with the row's.
void AccountsDialog::commitBoundBoxes() {
    for (const int field :
         {AccountField::EMailAddress, AccountField::AccountName, AccountField::POPServer,
          AccountField::POPPort, AccountField::SMTPServer, AccountField::SMTPPort})
        commitBox(field);
}

// A row is there to save, send or delete while one is being edited or inserted, or while browsing
// a table that is not empty.
bool AccountsDialog::hasRow() const {
    const State state = accountTable_.state();
    return state == State::Edit || state == State::Insert ||
           (state == State::Browse && !accountTable_.isEmpty());
}

// Only Browse needs a change, so calling this twice in one command does nothing the second time;
// an empty table has no row to edit and gets a new one appended instead.
void AccountsDialog::editRow() {
    if (accountTable_.state() != State::Browse) return;
    if (accountTable_.isEmpty())
        accountTable_.append();
    else
        accountTable_.edit();
}

void AccountsDialog::runCommand(const std::function<void()>& command) {
    // A box losing its focus as the dialog closes finds the table closed: nothing to write.
    if (!accountTable_.active()) return;
    // The commit runs inside the same guard as the command, so a box whose text is refused keeps
    // the command from running at all.
    quillon::guarded([&] {
        commitBoundBoxes();
        command();
    });
    showBoundFields();
}

// A failed open is reported by the guard and the boxes are still shown from whatever the table
// then holds.
void AccountsDialog::openAccounts() {
    quillon::guarded([this] { mailAccounts_.open(); });
    showRow();
}

void AccountsDialog::showRow() {
    showBoundFields();
    showAccountBoxes();
    showSecureTick();
}

void AccountsDialog::showBoundFields() {
    for (const int field :
         {AccountField::EMailAddress, AccountField::AccountName, AccountField::POPServer,
          AccountField::POPPort, AccountField::SMTPServer, AccountField::SMTPPort}) {
        boundBox(field)->setText(accountTable_.field(field).toString());
        typedInto_[field] = false;
    }
    // findText gives -1 when the stored SMTPType matches no caption, which leaves the combo
    // showing no choice.
    loginKindBox_->setCurrentIndex(
        loginKindBox_->findText(accountTable_.field(AccountField::SMTPType).toString()));
}

void AccountsDialog::showAccountBoxes() {
    popAccountBox_->setText(accountTable_.field(AccountField::POPAccount).toString());
    // The row holds the passwords scrambled and the boxes hold them plain; saveAccount scrambles
    // them again on the way back.
    popPasswordBox_->setText(
        quillon::unscramblePassword(accountTable_.field(AccountField::POPPassword).toString()));
    smtpAccountBox_->setText(accountTable_.field(AccountField::SMTPAccount).toString());
    smtpPasswordBox_->setText(
        quillon::unscramblePassword(accountTable_.field(AccountField::SMTPPassword).toString()));
}

void AccountsDialog::showSecureTick() {
    // Only the exact texts "110" and "995" move the tick; any other port text, such as "995 " with
    // a blank, leaves it as it was.
    if (popPortBox_->text() == QLatin1String("110")) secureCheck_->setChecked(false);
    if (popPortBox_->text() == QLatin1String("995")) secureCheck_->setChecked(true);
}
