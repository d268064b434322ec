#pragma once

#include <QString>
#include <QWidget>

namespace quillon::mail {

// What the rest of the program asks of the mail window and hears from it. The window itself
// lives in the engine library (mail/engine/mail_window.h); the program reaches it only through
// these calls and signals, which the Application wires.
class MailWindowInterface : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    // A page's source becomes the first line of a forward, and the window comes to the front
    // with the To box to fill in. Refused while a send or a receive runs: false, and the status
    // bar says so; the window comes to the front either way.
    virtual bool composeForward(const QString& pageSource) = 0;
    // An address chosen in the address book is added to the To box (refused while busy, and
    // the status bar says so).
    virtual void addRecipient(const QString& address) = 0;

signals:
    void helpRequested(const QString& page);
    void accountsSetupRequested();
    void addressBookRequested();
    // A received message written as a page, to open in a tab that runs no script.
    void untrustedPageRequested(const QString& address);
};

}  // namespace quillon::mail
