// The setup dialog's buttons and the steps that derive one box from another.
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QTabWidget>
#include <QUrl>

#include "help/helpwin1.h"
#include "mail/account_current.h"
#include "mail/account_fields.h"
#include "mail/emailset1.h"
#include "mainwindow/quillon1.h"
#include "passwords/scrambling.h"
#include "platform/dialogs/dialog_service.h"

namespace AccountField = quillon::accountfields;
using State = quillon::Table::State;
using quillon::mail::PasswordProblem;

// The typed boxes are committed to the old row before the new row is appended. showRow then
// refreshes the account and password boxes and the tick from the new row.
void TEMailSet1::AddBtnClick() {
    runCommand([this] {
        accountTable.append();
        AccountName->clear();
        Email->setFocus();
    });
    showRow();
}

// Puts the current row into edit, or starts one in an empty table.
void TEMailSet1::EditBtnClick() {
    runCommand([this] {
        editRow();
        POPServer->setFocus();
    });
}

namespace {

// Gives a message naming the box for the problem passwordProblem finds. An empty string means the
// password can be stored.
QString passwordRefusal(const QString& box, const QString& plain) {
    switch (quillon::mail::passwordProblem(plain)) {
        case PasswordProblem::TooLong:
            return box + " is longer than " + QString::number(quillon::mail::MaxPasswordLength) +
                   " characters and cannot be stored.";
        case PasswordProblem::Untranslatable:
            return box +
                   " holds a character that cannot be stored: use letters, digits, "
                   "blanks and the signs of the keyboard.";
        case PasswordProblem::None:
            break;
    }
    return {};
}

}  // namespace

// The POP password is checked first. The SMTP password is checked only when the POP one passes, so
// only one message is shown.
QString TEMailSet1::saveProblem() const {
    const QString pop = passwordRefusal("The POP 3 Password", POPPassword->text());
    return pop.isEmpty() ? passwordRefusal("The SMTP Password", SMTPPassword->text()) : pop;
}

// Without a row nothing happens. A refused password is reported and nothing is written. Otherwise
// the plain passwords go into the current account, and the account names and scrambled passwords
// go into the row before saveEditedRow.
void TEMailSet1::SaveBtnClick() {
    runCommand([this] {
        if (!hasRow()) return;
        if (const QString problem = saveProblem(); !problem.isEmpty()) {
            quillon::DialogService::instance().showError(this, problem);
            return;
        }
        quillon::mail::CurrentAccount& account = quillon::mail::currentAccount();
        account.POP_PASSWORD = POPPassword->text();
        account.SMTP_PASSWORD = SMTPPassword->text();
        editRow();
        accountTable.setField(AccountField::POPAccount, POPAccount->text());
        accountTable.setField(AccountField::SMTPAccount, SMTPAccount->text());
        // A blank box keeps the stored password.
        if (!account.POP_PASSWORD.trimmed().isEmpty())
            accountTable.setField(AccountField::POPPassword,
                                  quillon::scramblePassword(account.POP_PASSWORD));
        if (!account.SMTP_PASSWORD.trimmed().isEmpty())
            accountTable.setField(AccountField::SMTPPassword,
                                  quillon::scramblePassword(account.SMTP_PASSWORD));
        mailAccounts.saveEditedRow();
    });
}

// A row being inserted is cancelled; any other row is removed. showRow then shows whichever row is
// current afterwards.
void TEMailSet1::DeleteBtnClick() {
    runCommand([this] {
        if (accountTable.state() == State::Insert)
            accountTable.cancel();
        else if (hasRow())
            accountTable.remove();
    });
    showRow();
}

// Typed text is written into the row before the move.
void TEMailSet1::NextBtnClick() {
    runCommand([this] { accountTable.next(); });
    showRow();
}

void TEMailSet1::PriorBtnClick() {
    runCommand([this] { accountTable.prior(); });
    showRow();
}

// Only the visible tab's boxes are required: five on TabItem1, otherwise the three SMTP boxes. The
// first box that is blank or holds only spaces gets the focus, and the check fails.
bool TEMailSet1::ValidateEntry() {
    const QList<QLineEdit*> required =
        TabControl1->currentWidget() == TabItem1
            ? QList<QLineEdit*>{AccountName, POPServer, POPAccount, POPPassword, Email}
            : QList<QLineEdit*>{SMTPServer, SMTPAccount, SMTPPassword};
    for (QLineEdit* box : required) {
        if (box->text().trimmed().isEmpty()) {
            box->setFocus();
            return false;
        }
    }
    return true;
}

// confirmed is set only when the commit and the validation pass and the whole command runs, so a
// port that cannot be read or a blank required box keeps the dialog open. Port text with no number
// falls back to the plain ports, and the auth type is kept as the combo's index.
void TEMailSet1::OKBtnClick() {
    bool confirmed = false;
    runCommand([this, &confirmed] {
        if (!ValidateEntry()) return;
        quillon::mail::CurrentAccount& account = quillon::mail::currentAccount();
        account.POP_SERVER = POPServer->text();
        account.POP_PORT =
            quillon::mail::portFromText(POPPort->text()).value_or(quillon::mail::PlainPOPPort);
        account.POP_ACCOUNT = POPAccount->text();
        account.POP_PASSWORD = POPPassword->text();
        account.SMTP_SERVER = SMTPServer->text();
        account.SMTP_PORT =
            quillon::mail::portFromText(SMTPPort->text()).value_or(quillon::mail::PlainSMTPPort);
        account.SMTP_ACCOUNT = SMTPAccount->text();
        account.SMTP_PASSWORD = SMTPPassword->text();
        account.SMTP_AUTHTYPE = cboAuthType->currentIndex();
        Quillon1->FROM_EMAIL = Email->text();
        confirmed = true;
    });
    if (confirmed) accept();
}

void TEMailSet1::CancelBtnClick() { reject(); }

void TEMailSet1::HelpBtnClick() { THelpWin1::ShowHelp("email_configuration.htm"); }

void TEMailSet1::GoBtnClick() { GoToWebPOP3Page(); }

void TEMailSet1::GoToWebPOP3Page() {
    // The desktop's opener, never a shell: the result is not needed.
    QDesktopServices::openUrl(QUrl(mailServerListAddress()));
}

// Copies the address into both account boxes; a blank address is skipped. The table is not changed
// until Save.
void TEMailSet1::EMailBtnClick() {
    const QString address = Email->text();
    if (address.trimmed().isEmpty()) return;
    POPAccount->setText(address);
    SMTPAccount->setText(address);
}

// Switches the POP password box between hidden and shown text.
void TEMailSet1::PasswordBtnClick() {
    POPPassword->setEchoMode(POPPassword->echoMode() == QLineEdit::Password ? QLineEdit::Normal
                                                                            : QLineEdit::Password);
}

void TEMailSet1::PasswordBtn2Click() {
    SMTPPassword->setEchoMode(
        SMTPPassword->echoMode() == QLineEdit::Password ? QLineEdit::Normal : QLineEdit::Password);
}

// The tick is read before runCommand because starting a row can untick it. The ports are set after
// the typed boxes are committed, so the tick's ports replace any port typed in the same moment.
void TEMailSet1::CHKSECUREChange() {
    const bool secure = CHKSECURE->isChecked();
    runCommand([this, secure] {
        editRow();
        // A row started here has just unticked the box in its new-row step.
        CHKSECURE->setChecked(secure);
        accountTable.setField(AccountField::POPPort,
                              secure ? quillon::mail::SecurePOPPort : quillon::mail::PlainPOPPort);
        accountTable.setField(AccountField::SMTPPort, secure ? quillon::mail::SecureSMTPPort
                                                             : quillon::mail::PlainSMTPPort);
    });
}

// Acts only while the SMTP box is empty. The first lowercase "pop" in the POP server is replaced
// by "smtp", so "mypopserver" gives "mysmtpserver". Text containing no "pop" changes nothing.
void TEMailSet1::POPServerExit() {
    if (!SMTPServer->text().isEmpty()) return;
    const QString server = POPServer->text();
    const qsizetype at = server.indexOf(QLatin1String("pop"));
    if (at < 0) return;
    runCommand([this, &server, at] {
        editRow();
        accountTable.setField(AccountField::SMTPServer,
                              server.left(at) + "smtp" + server.mid(at + 3));
    });
}

// Fills only an empty SMTP password box. The table is not changed.
void TEMailSet1::POPPasswordExit() {
    if (SMTPPassword->text().isEmpty()) SMTPPassword->setText(POPPassword->text());
}
