// The mail windows' hand-overs: each asks by a signal, and the window asked is called here.
#include <QObject>

#include "app/application.h"
#include "app/show_in_front.h"
#include "mail/accounts_dialog.h"
#include "mail/address_book.h"
#include "mail/mail_window_interface.h"
#include "mainwindow/main_window.h"

namespace quillon {

void Application::wireMail() {
    QObject::connect(mailWindow_, &mail::MailWindowInterface::accountsSetupRequested,
                     accountsDialog_, &AccountsDialog::open);
    QObject::connect(mailWindow_, &mail::MailWindowInterface::addressBookRequested, addressBook_,
                     [book = addressBook_] { showInFront(*book); });
    QObject::connect(addressBook_, &AddressBook::addressChosen, mailWindow_,
                     &mail::MailWindowInterface::addRecipient);
    // A received mail is untrusted: its tab runs no script, and its address stays out of the
    // address box, where Go would open it again as an ordinary page.
    QObject::connect(mailWindow_, &mail::MailWindowInterface::untrustedPageRequested, mailWindow_,
                     [this](const QString& address) { mainWindow().openUntrustedPage(address); });
    const auto showHelp = [this](const QString& page) { this->showHelp(page); };
    QObject::connect(mailWindow_, &mail::MailWindowInterface::helpRequested, mailWindow_, showHelp);
    QObject::connect(accountsDialog_, &AccountsDialog::helpRequested, accountsDialog_, showHelp);
    QObject::connect(addressBook_, &AddressBook::helpRequested, addressBook_, showHelp);
}

}  // namespace quillon
