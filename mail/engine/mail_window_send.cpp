/*
 * Runs the compose and send side of the mail window as a state machine over mode_ (Receive,
 * Compose, Sent) and composition_ (New, Reply, Forward). The Send button starts a new message from
 * Receive, sends from Compose, and goes back to Receive from Sent. reply, forward and
 * composeForward enter Compose from a received message or a forwarded page. sendMessage gathers
 * the boxes, attachments and current account into a SendJob, checks the zip folder and hands the
 * job to runMailJob. sendFinished then either moves the state on through sentStateStep or reports
 * the failure.
 */
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>

#include "help/page_source.h"
#include "mail/account_current.h"
#include "mail/engine/mail_window.h"
#include "platform/dialogs/dialog_service.h"
#include "settings/settings_store.h"

using quillon::mail::Composition;
using quillon::mail::MailMode;

namespace {

const QString kZipFailure =
    "Could Not Create Zip File - Invalid Folder Location - Double Click to Locate";

}  // namespace

void MailWindow::sendButtonClicked() {
    if (mode_ == MailMode::Receive) {
        startNewMessage();
    } else if (mode_ == MailMode::Compose) {
        sendButton_->setText("Send");
        // If sendMessage refuses a bad zip location, mode_ stays Compose and the next click tries
        // again.
        sendMessage();  // the state moves on in sentStateStep() once the server took it
    } else if (mode_ == MailMode::Sent) {
        composition_ = Composition::New;
        mode_ = MailMode::Receive;
        sendButton_->setText("New");
        modeLabel_->setText(" - Receive Mode - ");
        // The date label shows today's date in the locale's short format.
        dateLabel_->setText(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    }
}

// Only a new message stays in Sent, where the next Send click offers New. A reply or forward goes
// straight back to Receive, so Reply and Forward work again at once.
void MailWindow::sentStateStep() {
    mode_ = MailMode::Sent;
    if (composition_ == Composition::New) {
        modeLabel_->setText(" - New Message Sent - ");
    } else if (composition_ == Composition::Reply) {
        modeLabel_->setText(" - Reply Message Sent - ");
        mode_ = MailMode::Receive;
    } else if (composition_ == Composition::Forward) {
        modeLabel_->setText(" - Forward Message Sent - ");
        mode_ = MailMode::Receive;
    }
}

void MailWindow::startNewMessage() {
    composition_ = Composition::New;
    sendButton_->setText("Send");
    addAttachmentButton_->setEnabled(true);
    deleteAttachmentButton_->setEnabled(true);
    mode_ = MailMode::Compose;
    modeLabel_->setText(" - Compose New - ");
    fromBox_->setText(accountAddress());
    toBox_->clear();
    ccBox_->clear();
    subjectBox_->clear();
    messageBox_->clear();
    // Parts of a received message go out only with a forward.
    dropReceivedAttachments();
    toBox_->setFocus();
}

// The sender of the current account: what a reply or forward goes out from when no received
// message is there to answer (the From box may still hold another party's address).
QString MailWindow::accountAddress() const {
    return settings_ ? settings_->settings().senderAddress : QString();
}

void MailWindow::reply() {
    // Without a received message only From is set. With one, From gets the message's recipients
    // and To gets its sender. The boxes are filled even outside Receive mode; only the mode change
    // below needs Receive.
    if (shownMessage_.from.isEmpty()) {
        fromBox_->setText(accountAddress());
    } else {
        fromBox_->setText(shownMessage_.recipients);
        toBox_->setText(shownMessage_.from);
    }
    if (mode_ != MailMode::Receive) return;
    sendButton_->setText("Send");
    mode_ = MailMode::Compose;
    modeLabel_->setText(" - Compose Reply - ");
    composition_ = Composition::Reply;
    shownMessage_.body.clear();
    messageBox_->clear();
    dropReceivedAttachments();
    messageBox_->setFocus();
}

void MailWindow::forward() {
    if (mode_ != MailMode::Receive) return;
    // Unlike reply, forward leaves the message box and the received attachments in place, so the
    // forward carries them.
    if (shownMessage_.from.isEmpty())
        fromBox_->setText(accountAddress());
    else
        toBox_->setText(shownMessage_.from);
    sendButton_->setText("Send");
    mode_ = MailMode::Compose;
    modeLabel_->setText(" - Forward Message - ");
    composition_ = Composition::Forward;
    toBox_->setFocus();
    shownMessage_.body.clear();
}

bool MailWindow::composeForward(const QString& pageSource) {
    show();
    raise();
    activateWindow();
    // The window is raised first, so the user sees the refusal when a job is running.
    if (busy_) {
        statusLabel_->setText(busyRefusal());
        return false;
    }
    messageBox_->setPlainText(
        quillon::pagesource::withSourceAsFirstLine(messageBox_->toPlainText(), pageSource));
    sendButton_->setText("Send");
    mode_ = MailMode::Compose;
    modeLabel_->setText(" - Forward Message - ");
    composition_ = Composition::Forward;
    shownMessage_.body.clear();
    toBox_->setFocus();
    return true;
}

QString MailWindow::zipArchivePath() const {
    const QString text = zipPathBox_->text();
    if (text.isEmpty()) return {};
    // A relative name is resolved against the data folder, or against the current folder when
    // there are no settings. With data folder /d, "out.zip" becomes /d/out.zip; an absolute path
    // stays as typed.
    return QDir(settings_ ? settings_->folders().data : QDir::currentPath()).filePath(text);
}

quillon::mail::SendJob MailWindow::gatherJob() const {
    using namespace quillon::mail;
    const CurrentAccount& account = currentAccount();
    SendJob job;
    job.mail = {fromBox_->text(),
                toBox_->text(),
                ccBox_->text(),
                subjectBox_->text(),
                messageBox_->toPlainText(),
                {}};
    job.attachments = attachmentSources();
    job.zip = zipCheck_->isChecked();
    job.zipPath = zipArchivePath();
    job.server.host = account.smtpServer;
    job.server.port = account.smtpPort;
    // Login kind 0 means no login; every other value means a simple login.
    job.server.login = account.smtpLoginKind == 0 ? SmtpLogin::None : SmtpLogin::SimpleLogin;
    job.server.user = account.smtpAccount;
    job.server.password = account.smtpPassword;
    return job;
}

bool MailWindow::sendMessage() {
    const quillon::mail::SendJob job = gatherJob();
    // The zip location is checked only when there is something to zip. For "/missing/x.zip" the
    // folder /missing is not a directory, so nothing is sent and the status bar asks for a folder.
    if (job.zip && !job.attachments.isEmpty() &&
        (job.zipPath.isEmpty() || !QFileInfo(QFileInfo(job.zipPath).absolutePath()).isDir())) {
        statusLabel_->setText(kZipFailure);
        zipPathBox_->setFocus();
        return false;
    }
    runMailJob(
        Job::Sending,
        [receiver = receiver_.get(), job,
         transport = transport_](const quillon::jobs::CancelToken& token) {
            // Message numbers belong to one POP3 session: a send ends it.
            receiver->closeConnection();
            // The captured job is const inside the lambda, so a copy takes the cancel flag.
            quillon::mail::SendJob sending = job;
            sending.cancelled = token.flagAddress();
            return quillon::mail::carryOut(sending, transport);
        },
        [this](const quillon::mail::SendResult& result, bool cancelled) {
            sendFinished(result, cancelled);
        });
    // True means the job was started, not that the message went out.
    return true;
}

// A message the server took is reported as sent, even when Cancel came too late to stop it.
void MailWindow::sendFinished(const quillon::mail::SendResult& result, bool cancelled) {
    // An empty error means the server took the message, whatever cancelled says.
    if (result.error.isEmpty()) {
        sentStateStep();
        return;
    }
    if (cancelled) {
        showCancelled(QStringLiteral("Sending cancelled: the message was not sent."));
        return;
    }
    // A zip failure also points the user at the zip path before the error dialog appears.
    if (result.zipFailed) {
        statusLabel_->setText(kZipFailure);
        zipPathBox_->setFocus();
    }
    quillon::DialogService::instance().showError(this, result.error);
}
