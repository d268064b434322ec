// What the help, page-source and password windows ask of the other windows, and the help every
// window asks for.
#include "app/application.h"
#include "app/show_in_front.h"
#include "help/abstract_source_window.h"
#include "help/help_window.h"
#include "mail/mail_window_interface.h"
#include "mainwindow/main_window.h"
#include "passwords/passwords_window.h"

namespace quillon {

// Runs only after createOtherWindows has made the help, password, source and mail windows, whose
// pointers are used here unchecked.
void Application::wireHelp() {
    const auto openAddress = [this](const QString& address) { mainWindow().openAddress(address); };
    helpWindow_->setAddressOpener(openAddress);
    passwordsWindow_->setAddressOpener(openAddress);

    // The password window is the context object, so this connection ends when that window is
    // deleted.
    QObject::connect(&mainWindow(), &MainWindow::passwordsRequested, passwordsWindow_,
                     [this] { showInFront(*passwordsWindow_); });
    QObject::connect(passwordsWindow_, &PasswordsWindow::helpRequested, helpWindow_,
                     &HelpWindow::showTopic);
    QObject::connect(sourceWindow_, &AbstractSourceWindow::helpRequested, helpWindow_,
                     &HelpWindow::showTopic);

    QObject::connect(&mainWindow(), &MainWindow::pageSourceRequested, sourceWindow_,
                     [this](const QString& address, const QString& captionPrefix) {
                         // The window is brought to the front before the fetch starts.
                         showInFront(*sourceWindow_);
                         sourceWindow_->fetchSource(address, captionPrefix);
                     });
    // Forwarding a page source goes to the mail window, made earlier in createOtherWindows.
    QObject::connect(sourceWindow_, &AbstractSourceWindow::forwardRequested, mailWindow_,
                     &mail::MailWindowInterface::composeForward);
}

}  // namespace quillon
