// The mail windows' hand-overs: each asks by a signal, and the window asked is called here.
#include <QObject>

#include "app/application.h"
#include "help/help_window.h"
#include "mail/accounts_dialog.h"
#include "mail/address_book.h"
#include "mail/mail_window_interface.h"
#include "mainwindow/main_window.h"

// Left for the page-source window, the main window's mail button and the device link until they
// reach these two windows through calls of their own.
quillon::mail::MailWindowInterface* EMail1 = nullptr;
AccountsDialog* EMailSet1 = nullptr;

namespace quillon {

void Application::wireMail() {
    EMail1 = mailWindow_;
    EMailSet1 = accountsDialog_;
    QObject::connect(mailWindow_, &mail::MailWindowInterface::accountsSetupRequested,
                     accountsDialog_, &AccountsDialog::open);
    QObject::connect(mailWindow_, &mail::MailWindowInterface::addressBookRequested, addressBook_,
                     [book = addressBook_] {
                         book->show();
                         book->raise();
                         book->activateWindow();
                     });
    QObject::connect(addressBook_, &AddressBook::addressChosen, mailWindow_,
                     &mail::MailWindowInterface::addRecipient);
    // A received mail is untrusted: its tab runs no script, and its address stays out of the
    // address box, where Go would open it again as an ordinary page.
    QObject::connect(mailWindow_, &mail::MailWindowInterface::untrustedPageRequested, mailWindow_,
                     [this](const QString& address) { mainWindow().openUntrustedPage(address); });
    const auto showHelp = [](const QString& page) { HelpWindow::ShowHelp(page); };
    QObject::connect(mailWindow_, &mail::MailWindowInterface::helpRequested, mailWindow_, showHelp);
    QObject::connect(accountsDialog_, &AccountsDialog::helpRequested, accountsDialog_, showHelp);
    QObject::connect(addressBook_, &AddressBook::helpRequested, addressBook_, showHelp);
}

}  // namespace quillon
