/*
 * Drives the sending side of the EMail window. EMAIL_MODE moves from "R" (receiving) to "N"
 * (composing) through New, Reply or Forward; sending a new message goes to "S", while a reply or
 * forward returns straight to "R", as REPLYFORWRD_FLG records. SendMessage builds a SendJob from
 * the boxes and the current account and refuses a zip whose folder is missing. It then runs
 * carryOut on a worker thread while a local event loop keeps the window painted.
 */
#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>

#include "mail/account_current.h"
#include "mail/engine/email1.h"
#include "mainwindow/quillon1.h"
#include "platform/dialogs/dialog_service.h"

namespace {

const QString kZipFailure =
    "Could Not Create Zip File - Invalid Folder Location - Double Click to Locate";

}  // namespace

// In "R" a click starts a new message. In "N" it sends. In "S", after a new message, a further
// click returns to receive mode with the button reading "New" and today's date shown.
void TEMail1::SendBtnClick() {
    if (EMAIL_MODE == "R") {
        startNewMessage();
    } else if (EMAIL_MODE == "N") {
        SendBtn->setText("Send");
        // A failed send leaves the mode at "N", so the message can be corrected and sent again.
        if (!SendMessage()) return;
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
        Label9->repaint();
    } else if (EMAIL_MODE == "S") {
        REPLYFORWRD_FLG.clear();
        EMAIL_MODE = "R";
        SendBtn->setText("New");
        Label9->setText(" - Receive Mode - ");
        Label10->setText(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
        Label9->repaint();
    }
}

void TEMail1::startNewMessage() {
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
QString TEMail1::accountAddress() const { return Quillon1 ? Quillon1->FROM_EMAIL : QString(); }

// The boxes are filled in any mode; the switch to composing happens only from "R". Edit1, the box
// accountAddress fills, takes the received recipients, and Edit2 takes the sender.
void TEMail1::ReplyBtnClick() {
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

void TEMail1::ForwardBtnClick() {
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

// Relative text is resolved against ROOTPATH, or the current folder without a main window;
// QDir::filePath returns absolute text unchanged. Empty text gives an empty path, which
// SendMessage refuses when zipping.
QString TEMail1::zipArchivePath() const {
    const QString text = Edit5->text();
    if (text.isEmpty()) return {};
    return QDir(Quillon1 ? Quillon1->ROOTPATH : QDir::currentPath()).filePath(text);
}

quillon::mail::SendJob TEMail1::gatherJob() const {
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
    // Auth index 0 means no login; any other index means SimpleLogin.
    job.server.login = account.SMTP_AUTHTYPE == 0 ? SmtpLogin::None : SmtpLogin::SimpleLogin;
    job.server.user = account.SMTP_ACCOUNT;
    job.server.password = account.SMTP_PASSWORD;
    return job;
}

bool TEMail1::SendMessage() {
    const quillon::mail::SendJob job = gatherJob();
    const auto zipRefused = [this] {
        Label1->setText(kZipFailure);
        Edit5->setFocus();
    };
    // The zip folder is checked only when zipping with at least one attachment.
    if (job.zip && !job.attachments.isEmpty() &&
        (job.zipPath.isEmpty() || !QFileInfo(QFileInfo(job.zipPath).absolutePath()).isDir())) {
        zipRefused();
        return false;
    }
    closeReceiveSession();
    setBusy(true);
    const quillon::mail::SendResult result = runInBackground(job);
    setBusy(false);
    // An empty error means success. A zip failure also points the user at the zip box.
    if (result.error.isEmpty()) return true;
    if (result.zipFailed) zipRefused();
    quillon::DialogService::instance().showError(this, result.error);
    return false;
}

// The window stays painted while the worker builds and sends; its commands wait meanwhile.
quillon::mail::SendResult TEMail1::runInBackground(const quillon::mail::SendJob& job) {
    quillon::mail::SendResult result;
    // The worker reads only local copies, transport and running, not the window's members.
    const quillon::mail::MailTransport transport = Transport;
    std::atomic_bool cancelled = false;
    quillon::mail::SendJob running = job;
    // The flag lives on this stack frame and outlives the worker, because wait() comes before the
    // return.
    running.cancelled = &cancelled;
    QThread* worker =
        QThread::create([&] { result = quillon::mail::carryOut(running, transport); });
    QEventLoop loop;
    connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    // The loop also ends when the program quits: the send then stops instead of holding the
    // exit up for as long as a slow server takes.
    if (!worker->isFinished()) cancelled = true;
    // result is written by the worker and read only after wait(), and the thread is deleted only
    // once it has ended.
    worker->wait();
    delete worker;
    return result;
}
