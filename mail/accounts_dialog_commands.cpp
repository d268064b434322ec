// The setup dialog's buttons and the steps that derive one box from another.
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QTabWidget>
#include <QUrl>

#include "help/help_window.h"
#include "mail/account_current.h"
#include "mail/account_fields.h"
#include "mail/accounts_dialog.h"
#include "mainwindow/main_window.h"
#include "passwords/scrambling.h"
#include "platform/dialogs/dialog_service.h"
#include "settings/settings_store.h"

namespace AccountField = quillon::accountfields;
using State = quillon::Table::State;
using quillon::mail::PasswordProblem;

void AccountsDialog::AddBtnClick() {
    runCommand([this] {
        accountTable.append();
        AccountName->clear();
        Email->setFocus();
    });
    showRow();
}

void AccountsDialog::EditBtnClick() {
    runCommand([this] {
        editRow();
        POPServer->setFocus();
    });
}

namespace {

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

QString AccountsDialog::saveProblem() const {
    const QString pop = passwordRefusal("The POP 3 Password", POPPassword->text());
    return pop.isEmpty() ? passwordRefusal("The SMTP Password", SMTPPassword->text()) : pop;
}

void AccountsDialog::SaveBtnClick() {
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

void AccountsDialog::DeleteBtnClick() {
    runCommand([this] {
        if (accountTable.state() == State::Insert)
            accountTable.cancel();
        else if (hasRow())
            accountTable.remove();
    });
    showRow();
}

void AccountsDialog::NextBtnClick() {
    runCommand([this] { accountTable.next(); });
    showRow();
}

void AccountsDialog::PriorBtnClick() {
    runCommand([this] { accountTable.prior(); });
    showRow();
}

bool AccountsDialog::ValidateEntry() {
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

void AccountsDialog::OKBtnClick() {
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
        if (settings_) settings_->useSenderAddress(Email->text());
        confirmed = true;
    });
    if (confirmed) accept();
}

void AccountsDialog::CancelBtnClick() { reject(); }

void AccountsDialog::HelpBtnClick() { HelpWindow::ShowHelp("email_configuration.htm"); }

void AccountsDialog::GoBtnClick() { GoToWebPOP3Page(); }

void AccountsDialog::GoToWebPOP3Page() {
    // The desktop's opener, never a shell: the result is not needed.
    QDesktopServices::openUrl(QUrl(mailServerListAddress()));
}

void AccountsDialog::EMailBtnClick() {
    const QString address = Email->text();
    if (address.trimmed().isEmpty()) return;
    POPAccount->setText(address);
    SMTPAccount->setText(address);
}

void AccountsDialog::PasswordBtnClick() {
    POPPassword->setEchoMode(POPPassword->echoMode() == QLineEdit::Password ? QLineEdit::Normal
                                                                            : QLineEdit::Password);
}

void AccountsDialog::PasswordBtn2Click() {
    SMTPPassword->setEchoMode(
        SMTPPassword->echoMode() == QLineEdit::Password ? QLineEdit::Normal : QLineEdit::Password);
}

void AccountsDialog::CHKSECUREChange() {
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

void AccountsDialog::POPServerExit() {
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

void AccountsDialog::POPPasswordExit() {
    if (SMTPPassword->text().isEmpty()) SMTPPassword->setText(POPPassword->text());
}
