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
#include "mainwindow/main_window.h"
#include "platform/dialogs/dialog_service.h"
#include "settings/settings_store.h"

namespace {

const QString kZipFailure =
    "Could Not Create Zip File - Invalid Folder Location - Double Click to Locate";

}  // namespace

void MailWindow::SendBtnClick() {
    if (EMAIL_MODE == "R") {
        startNewMessage();
    } else if (EMAIL_MODE == "N") {
        SendBtn->setText("Send");
        SendMessage();  // the state moves on in sentStateStep() once the server took it
    } else if (EMAIL_MODE == "S") {
        REPLYFORWRD_FLG.clear();
        EMAIL_MODE = "R";
        SendBtn->setText("New");
        Label9->setText(" - Receive Mode - ");
        Label10->setText(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    }
}

void MailWindow::sentStateStep() {
    EMAIL_MODE = "S";
    if (REPLYFORWRD_FLG.isEmpty()) {
        Label9->setText(" - New Message Sent - ");
    } else if (REPLYFORWRD_FLG == "R") {
        Label9->setText(" - Reply Message Sent - ");
        EMAIL_MODE = "R";
    } else if (REPLYFORWRD_FLG == "F") {
        Label9->setText(" - Forward Message Sent - ");
        EMAIL_MODE = "R";
    }
}

void MailWindow::startNewMessage() {
    REPLYFORWRD_FLG.clear();
    SendBtn->setText("Send");
    AttachBtn->setEnabled(true);
    DellAttBtn->setEnabled(true);
    EMAIL_MODE = "N";
    Label9->setText(" - Compose New - ");
    Edit1->setText(accountAddress());
    Edit2->clear();
    Edit3->clear();
    Edit4->clear();
    Memo1->clear();
    // Parts of a received message go out only with a forward.
    dropReceivedAttachments();
    Edit2->setFocus();
}

// The sender of the current account: what a reply or forward goes out from when no received
// message is there to answer (the From box may still hold another party's address).
QString MailWindow::accountAddress() const {
    return settings_ ? settings_->settings().senderAddress : QString();
}

void MailWindow::ReplyBtnClick() {
    if (Msg.from.isEmpty()) {
        Edit1->setText(accountAddress());
    } else {
        Edit1->setText(Msg.recipients);
        Edit2->setText(Msg.from);
    }
    if (EMAIL_MODE != "R") return;
    SendBtn->setText("Send");
    EMAIL_MODE = "N";
    Label9->setText(" - Compose Reply - ");
    REPLYFORWRD_FLG = "R";
    Msg.body.clear();
    Memo1->clear();
    dropReceivedAttachments();
    Memo1->setFocus();
}

void MailWindow::ForwardBtnClick() {
    if (EMAIL_MODE != "R") return;
    if (Msg.from.isEmpty())
        Edit1->setText(accountAddress());
    else
        Edit2->setText(Msg.from);
    SendBtn->setText("Send");
    EMAIL_MODE = "N";
    Label9->setText(" - Forward Message - ");
    REPLYFORWRD_FLG = "F";
    Edit2->setFocus();
    Msg.body.clear();
}

bool MailWindow::composeForward(const QString& pageSource) {
    if (busy_) {
        Label1->setText(busyRefusal());
        return false;
    }
    Memo1->setPlainText(
        quillon::pagesource::withSourceAsFirstLine(Memo1->toPlainText(), pageSource));
    SendBtn->setText("Send");
    EMAIL_MODE = "N";
    Label9->setText(" - Forward Message - ");
    REPLYFORWRD_FLG = "F";
    Msg.body.clear();
    return true;
}

QString MailWindow::zipArchivePath() const {
    const QString text = Edit5->text();
    if (text.isEmpty()) return {};
    return QDir(settings_ ? settings_->folders().data : QDir::currentPath()).filePath(text);
}

quillon::mail::SendJob MailWindow::gatherJob() const {
    using namespace quillon::mail;
    const CurrentAccount& account = currentAccount();
    SendJob job;
    job.mail = {Edit1->text(), Edit2->text(),        Edit3->text(),
                Edit4->text(), Memo1->toPlainText(), {}};
    job.attachments = attachmentSources();
    job.zip = CHKZIP->isChecked();
    job.zipPath = zipArchivePath();
    job.server.host = account.SMTP_SERVER;
    job.server.port = account.SMTP_PORT;
    job.server.login = account.SMTP_AUTHTYPE == 0 ? SmtpLogin::None : SmtpLogin::SimpleLogin;
    job.server.user = account.SMTP_ACCOUNT;
    job.server.password = account.SMTP_PASSWORD;
    return job;
}

bool MailWindow::SendMessage() {
    const quillon::mail::SendJob job = gatherJob();
    if (job.zip && !job.attachments.isEmpty() &&
        (job.zipPath.isEmpty() || !QFileInfo(QFileInfo(job.zipPath).absolutePath()).isDir())) {
        Label1->setText(kZipFailure);
        Edit5->setFocus();
        return false;
    }
    runMailJob(
        Job::Sending,
        [receiver = receiver.get(), job,
         transport = Transport](const quillon::jobs::CancelToken& token) {
            // Message numbers belong to one POP3 session: a send ends it.
            receiver->closeConnection();
            quillon::mail::SendJob sending = job;
            sending.cancelled = token.flagAddress();
            return quillon::mail::carryOut(sending, transport);
        },
        [this](const quillon::mail::SendResult& result, bool cancelled) {
            sendFinished(result, cancelled);
        });
    return true;
}

// A message the server took is reported as sent, even when Cancel came too late to stop it.
void MailWindow::sendFinished(const quillon::mail::SendResult& result, bool cancelled) {
    if (result.error.isEmpty()) {
        sentStateStep();
        return;
    }
    if (cancelled) {
        showCancelled(QStringLiteral("Sending cancelled: the message was not sent."));
        return;
    }
    if (result.zipFailed) {
        Label1->setText(kZipFailure);
        Edit5->setFocus();
    }
    quillon::DialogService::instance().showError(this, result.error);
}
