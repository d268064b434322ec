// How the setup dialog's boxes follow the accounts table, and how typed text gets back.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "mail/account_fields.h"
#include "mail/account_store.h"
#include "mail/emailset1.h"
#include "mainwindow/quillon1.h"
#include "passwords/scrambling.h"
#include "tables/opener.h"

namespace AccountField = quillon::accountfields;
using State = quillon::Table::State;

// Only the six text fields listed here have boxes. Every other field, including the passwords, the
// account names and the auth type, gives null, so callers pass only these six.
QLineEdit* TEMailSet1::boundBox(int field) const {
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

// Writes a box into the current row only if the user typed in it since it was last shown. A port
// box whose text portFromText rejects throws TableError, with its typed flag already cleared.
void TEMailSet1::commitBox(int field) {
    if (!typedInto[field]) return;
    typedInto[field] = false;
    const QString text = boundBox(field)->text();
    if (field == AccountField::POPPort || field == AccountField::SMTPPort) {
        const std::optional<int> port = quillon::mail::portFromText(text);
        if (!port) throw quillon::TableError("Port: enter a number from 1 to 65535.");
        // Ports are compared as numbers, so a field holding 995 is not rewritten when the box
        // reads "995".
        if (accountTable.field(field) == QVariant(*port)) return;
        editRow();
        accountTable.setField(field, *port);
        return;
    }
    // Other fields are compared as text, so unchanged text does not put the row into edit.
    if (text == accountTable.field(field).toString()) return;
    editRow();
    accountTable.setField(field, text);
}

void TEMailSet1::commitBoundBoxes() {
    for (const int field :
         {AccountField::EMailAddress, AccountField::AccountName, AccountField::POPServer,
          AccountField::POPPort, AccountField::SMTPServer, AccountField::SMTPPort})
        commitBox(field);
}

// True in the cases where Save and Delete have a row to act on: a row in edit or insert, or a
// browsed non-empty table.
bool TEMailSet1::hasRow() const {
    const State state = accountTable.state();
    return state == State::Edit || state == State::Insert ||
           (state == State::Browse && !accountTable.isEmpty());
}

// Acts only from Browse: an empty table starts a new row, otherwise the current row goes into
// edit. In Edit or Insert it changes nothing, so it can be called before any setField.
void TEMailSet1::editRow() {
    if (accountTable.state() != State::Browse) return;
    if (accountTable.isEmpty())
        accountTable.append();
    else
        accountTable.edit();
}

// The typed boxes are committed before the command runs. Afterwards only the bound boxes and the
// auth type are refreshed; callers that change rows call showRow for the rest.
void TEMailSet1::runCommand(const std::function<void()>& command) {
    // A box losing its focus as the dialog closes finds the table closed: nothing to write.
    if (!accountTable.active()) return;
    quillon::guarded([&] {
        commitBoundBoxes();
        command();
    });
    showBoundFields();
}

void TEMailSet1::openAccounts() {
    quillon::guarded([this] { mailAccounts.open(); });
    showRow();
}

void TEMailSet1::showRow() {
    showBoundFields();
    showAccountBoxes();
    SetCHKSecure();
}

// findText gives -1 when no item matches the stored SMTPType, which leaves the combo with no
// current item.
void TEMailSet1::showBoundFields() {
    for (const int field :
         {AccountField::EMailAddress, AccountField::AccountName, AccountField::POPServer,
          AccountField::POPPort, AccountField::SMTPServer, AccountField::SMTPPort}) {
        boundBox(field)->setText(accountTable.field(field).toString());
        typedInto[field] = false;
    }
    cboAuthType->setCurrentIndex(
        cboAuthType->findText(accountTable.field(AccountField::SMTPType).toString()));
}

// The passwords are stored scrambled and shown plain. These four boxes are not committed by
// commitBox; only SaveBtnClick writes them.
void TEMailSet1::showAccountBoxes() {
    POPAccount->setText(accountTable.field(AccountField::POPAccount).toString());
    POPPassword->setText(
        quillon::unscramblePassword(accountTable.field(AccountField::POPPassword).toString()));
    SMTPAccount->setText(accountTable.field(AccountField::SMTPAccount).toString());
    SMTPPassword->setText(
        quillon::unscramblePassword(accountTable.field(AccountField::SMTPPassword).toString()));
}

// The tick follows the port box: "110" unticks it, "995" ticks it, and any other text leaves it as
// it was.
void TEMailSet1::SetCHKSecure() {
    if (POPPort->text() == QLatin1String("110")) CHKSECURE->setChecked(false);
    if (POPPort->text() == QLatin1String("995")) CHKSECURE->setChecked(true);
}
