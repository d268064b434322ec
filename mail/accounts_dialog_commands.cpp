// The setup dialog's buttons and the steps that derive one box from another.
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QTabWidget>
#include <QUrl>

#include "mail/account_current.h"
#include "mail/account_fields.h"
#include "mail/accounts_dialog.h"
#include "passwords/scrambling.h"
#include "platform/dialogs/dialog_service.h"
#include "settings/settings_store.h"

namespace AccountField = quillon::accountfields;
using State = quillon::Table::State;
using quillon::mail::PasswordProblem;

// append puts the table into Insert on a fresh row; showRow afterwards refills the unbound account
// and password boxes and the tick, which runCommand alone does not.
void AccountsDialog::addAccount() {
    runCommand([this] {
        accountTable_.append();
        accountNameBox_->clear();
        emailBox_->setFocus();
    });
    showRow();
}

void AccountsDialog::editAccount() {
    runCommand([this] {
        editRow();
        popServerBox_->setFocus();
    });
}

namespace {

// Turns the outcome of the password check into a message naming the box; None gives an empty
// string, which callers take as accepted.
QString passwordRefusal(const QString& box, const QString& plain) {
    switch (quillon::mail::passwordProblem(plain)) {
        case PasswordProblem::TooLong:
            return box + " is longer than " + QString::number(quillon::mail::kMaxPasswordLength) +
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

// The POP password is checked first, so when both are refused only its message shows, and the SMTP
// one appears on the next Save.
QString AccountsDialog::saveProblem() const {
    const QString pop = passwordRefusal("The POP 3 Password", popPasswordBox_->text());
    return pop.isEmpty() ? passwordRefusal("The SMTP Password", smtpPasswordBox_->text()) : pop;
}

void AccountsDialog::saveAccount() {
    runCommand([this] {
        if (!hasRow()) return;
        if (const QString problem = saveProblem(); !problem.isEmpty()) {
            quillon::DialogService::instance().showError(this, problem);
            return;
        }
        quillon::mail::CurrentAccount& account = quillon::mail::currentAccount();
        // The current account gets the plain passwords before the row is written, so they are set
        // even if posting the row then fails.
        account.popPassword = popPasswordBox_->text();
        account.smtpPassword = smtpPasswordBox_->text();
        // editRow comes after the check, so a refused password leaves a browsed row untouched.
        editRow();
        accountTable_.setField(AccountField::POPAccount, popAccountBox_->text());
        accountTable_.setField(AccountField::SMTPAccount, smtpAccountBox_->text());
        // A blank box keeps the stored password.
        if (!account.popPassword.trimmed().isEmpty())
            accountTable_.setField(AccountField::POPPassword,
                                   quillon::scramblePassword(account.popPassword));
        // The trim is only for the test: "  ab " is stored scrambled with its blanks, while "   "
        // keeps the stored password.
        if (!account.smtpPassword.trimmed().isEmpty())
            accountTable_.setField(AccountField::SMTPPassword,
                                   quillon::scramblePassword(account.smtpPassword));
        mailAccounts_.saveEditedRow();
    });
}

void AccountsDialog::deleteAccount() {
    runCommand([this] {
        // A row still being inserted was never posted, so it is cancelled rather than removed; an
        // empty table in Browse does nothing.
        if (accountTable_.state() == State::Insert)
            accountTable_.cancel();
        else if (hasRow())
            accountTable_.remove();
    });
    showRow();
}

void AccountsDialog::nextAccount() {
    // Typed boxes are committed before the move, so their text goes into the row being left.
    runCommand([this] { accountTable_.next(); });
    showRow();
}

void AccountsDialog::priorAccount() {
    runCommand([this] { accountTable_.prior(); });
    showRow();
}

// The tab in front decides the boxes: the POP page checks five, any other page the three SMTP
// boxes; the first blank one, blanks only counting as blank, takes the focus and stops the check.
bool AccountsDialog::requiredBoxesFilled() {
    const QList<QLineEdit*> required =
        tabs_->currentWidget() == popPage_
            ? QList<QLineEdit*>{accountNameBox_, popServerBox_, popAccountBox_, popPasswordBox_,
                                emailBox_}
            : QList<QLineEdit*>{smtpServerBox_, smtpAccountBox_, smtpPasswordBox_};
    for (QLineEdit* box : required) {
        if (box->text().trimmed().isEmpty()) {
            box->setFocus();
            return false;
        }
    }
    return true;
}

void AccountsDialog::confirm() {
    bool confirmed = false;
    // confirmed is set only at the end of the command, so a blank required box or a refused commit
    // keeps the dialog open.
    runCommand([this, &confirmed] {
        if (!requiredBoxesFilled()) return;
        quillon::mail::CurrentAccount& account = quillon::mail::currentAccount();
        account.popServer = popServerBox_->text();
        // A port that does not parse falls back to the plain port constant here instead of
        // refusing OK.
        account.popPort =
            quillon::mail::portFromText(popPortBox_->text()).value_or(quillon::mail::kPlainPopPort);
        account.popAccount = popAccountBox_->text();
        account.popPassword = popPasswordBox_->text();
        account.smtpServer = smtpServerBox_->text();
        account.smtpPort = quillon::mail::portFromText(smtpPortBox_->text())
                               .value_or(quillon::mail::kPlainSmtpPort);
        account.smtpAccount = smtpAccountBox_->text();
        account.smtpPassword = smtpPasswordBox_->text();
        // The index, not the caption, is stored: -1 when the combo shows no choice.
        account.smtpLoginKind = loginKindBox_->currentIndex();
        if (settings_) settings_->useSenderAddress(emailBox_->text());
        confirmed = true;
    });
    if (confirmed) accept();
}

void AccountsDialog::openServerList() {
    // The desktop's opener, never a shell: the result is not needed.
    QDesktopServices::openUrl(QUrl(mailServerListAddress()));
}

// A blank address copies nothing; the account boxes are not bound, so the copy reaches the row
// only when Save writes them.
void AccountsDialog::copyAddressToAccounts() {
    const QString address = emailBox_->text();
    if (address.trimmed().isEmpty()) return;
    popAccountBox_->setText(address);
    smtpAccountBox_->setText(address);
}

void AccountsDialog::togglePopPasswordShown() {
    popPasswordBox_->setEchoMode(popPasswordBox_->echoMode() == QLineEdit::Password
                                     ? QLineEdit::Normal
                                     : QLineEdit::Password);
}

void AccountsDialog::toggleSmtpPasswordShown() {
    smtpPasswordBox_->setEchoMode(smtpPasswordBox_->echoMode() == QLineEdit::Password
                                      ? QLineEdit::Normal
                                      : QLineEdit::Password);
}

void AccountsDialog::secureTicked() {
    const bool secure = secureCheck_->isChecked();
    runCommand([this, secure] {
        editRow();
        // A row started here has just unticked the box in its new-row step.
        secureCheck_->setChecked(secure);
        // Both ports follow the one tick; showBoundFields at the end of runCommand then puts the
        // new numbers into the port boxes.
        accountTable_.setField(AccountField::POPPort, secure ? quillon::mail::kSecurePopPort
                                                             : quillon::mail::kPlainPopPort);
        accountTable_.setField(AccountField::SMTPPort, secure ? quillon::mail::kSecureSmtpPort
                                                              : quillon::mail::kPlainSmtpPort);
    });
}

// Only an empty SMTP box is filled: the first "pop" in the POP server is replaced, so "pop.host"
// gives "smtp.host" and "mypop" gives "mysmtp"; the match is case sensitive, so "POP.host" gives
// nothing.
void AccountsDialog::popServerLeft() {
    if (!smtpServerBox_->text().isEmpty()) return;
    const QString server = popServerBox_->text();
    const qsizetype at = server.indexOf(QLatin1String("pop"));
    if (at < 0) return;
    runCommand([this, &server, at] {
        editRow();
        accountTable_.setField(AccountField::SMTPServer,
                               server.left(at) + "smtp" + server.mid(at + 3));
    });
}

// A password already in the SMTP box is kept; the copy stays in the box until Save writes it.
void AccountsDialog::popPasswordLeft() {
    if (smtpPasswordBox_->text().isEmpty()) smtpPasswordBox_->setText(popPasswordBox_->text());
}
