#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QUrl>
#include <limits>

#include "mail/account_current.h"
#include "mail/engine/mail_window.h"
#include "mail/engine/received_files.h"
#include "mainwindow/main_window.h"
#include "platform/dialogs/dialog_service.h"
#include "settings/settings_store.h"
#include "tables/opener.h"

namespace {

struct ReceiveOutcome {
    bool ok = false;
    QString error;
    bool cancelled = false;
};

struct FetchOutcome {
    std::optional<quillon::ReceivedMessage> message;
    QString error;
    bool cancelled = false;
};

const QString kReceiveCancelled = QStringLiteral("Receiving cancelled.");

QString dataFolder(const quillon::SettingsStore* settings) {
    return settings ? settings->folders().data + "/" : QStringLiteral("./");
}

}  // namespace

void MailWindow::wireReceiving() {
    receiver = std::make_unique<quillon::MailReceiver>(*StringGrid1Model);
    const auto command = [this](void (MailWindow::*handler)()) {
        return [this, handler] {
            if (!busy_) quillon::guarded([this, handler] { (this->*handler)(); });
        };
    };
    connect(ReceiveBtn, &QPushButton::clicked, this, command(&MailWindow::ReceiveBtnClick));
    connect(ViewBtn, &QPushButton::clicked, this, command(&MailWindow::ViewBtnClick));
    connect(SaveAttBtn, &QPushButton::clicked, this, [this] {
        if (!busy_) quillon::guarded([this] { SaveAttBtnClick(); });
    });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this,
            command(&MailWindow::ListBox1DblClick));
    connect(StringGrid1, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (!busy_) quillon::guarded([this, index] { StringGrid1Click(index.row()); });
    });
}

QString MailWindow::attachmentFolder() const {
    return dataFolder(settings_) + QStringLiteral("EMailAttm");
}

// The session's socket belongs to the mail worker: it is closed there, before any later job.
void MailWindow::closeReceiveSession() {
    mailWorker.start([receiver = receiver.get()] { receiver->closeConnection(); });
}

void MailWindow::ReceiveBtnClick() {
    REPLYFORWRD_FLG.clear();
    StartReceive();
}

void MailWindow::StartReceive() {
    AttachBtn->setEnabled(false);
    DellAttBtn->setEnabled(false);
    SaveAttBtn->setEnabled(false);
    FMsgCount = 0;
    const quillon::mail::CurrentAccount& account = quillon::mail::currentAccount();
    const quillon::Pop3Account pop3 = quillon::pop3Account(
        account.POP_SERVER, account.POP_PORT, account.POP_ACCOUNT, account.POP_PASSWORD);
    runMailJob(
        Job::Receiving,
        [receiver = receiver.get(), pop3](const quillon::jobs::CancelToken& token) {
            receiver->pop3().setCancelFlag(token.flagAddress());
            ReceiveOutcome outcome;
            outcome.ok = receiver->receive(pop3, &outcome.error);
            outcome.cancelled = receiver->pop3().wasInterrupted();
            receiver->pop3().setCancelFlag(nullptr);
            return outcome;
        },
        [this](const ReceiveOutcome& outcome, bool) {
            FMsgCount =
                int(qMin<qint64>(receiver->messageCount(), std::numeric_limits<int>::max()));
            if (outcome.cancelled) {
                showCancelled(kReceiveCancelled);
            } else if (!outcome.ok) {
                quillon::DialogService::instance().showError(this, outcome.error);
            } else {
                showListed();
            }
        });
}

void MailWindow::showListed() {
    // The status bar says when a mailbox is too large to list whole, until a Receive lists all.
    const QString note = receiver->listingNote();
    if (!note.isEmpty() || Label1->text() == listingNoteShown) Label1->setText(note);
    listingNoteShown = note;
    if (FMsgCount > 0) {
        const quillon::ReceivedMessage& last = receiver->lastListed();
        Msg = {last.from, last.to, last.subject, QString()};
    }
    Label9->setText(" - Receive Mode - ");
}

void MailWindow::StringGrid1Click(int row) {
    // The empty last row, and the rows from before the first Receive, have no message.
    if (!StringGrid1Model->holdsMessage(row)) return;
    const quillon::ReceivedListRow shown = StringGrid1Model->rowAt(row);
    runMailJob(
        Job::Receiving,
        [receiver = receiver.get(), row, shown](const quillon::jobs::CancelToken& token) {
            receiver->pop3().setCancelFlag(token.flagAddress());
            FetchOutcome outcome;
            outcome.message = receiver->fetch(row, shown, &outcome.error);
            outcome.cancelled = receiver->pop3().wasInterrupted();
            receiver->pop3().setCancelFlag(nullptr);
            return outcome;
        },
        [this](const FetchOutcome& outcome, bool) {
            if (outcome.cancelled) {
                showCancelled(kReceiveCancelled);
                return;
            }
            // Nothing of the message shown before stays after a failed fetch: View must not
            // write it.
            showReceived(outcome.message.value_or(quillon::ReceivedMessage{}));
            if (!outcome.message) quillon::DialogService::instance().showError(this, outcome.error);
        });
}

void MailWindow::showReceived(const quillon::ReceivedMessage& message) {
    Memo1->setPlainText(message.text);
    Edit3->setText(message.cc);
    ListBox1->clear();
    for (const quillon::ReceivedAttachment& attachment : message.attachments) {
        addReceivedAttachment(attachment.name, attachment.data);
    }
    SaveAttBtn->setEnabled(!message.attachments.isEmpty());
    Edit1->setText(message.from);
    Edit2->setText(message.to);
    Edit4->setText(message.subject);
    Label10->setText(quillon::mailDateText(message.date));
    Label10->setVisible(true);
    Msg = {message.from, message.to, message.subject, message.text};
}

void MailWindow::ViewBtnClick() {
    const QString page = dataFolder(settings_) + QStringLiteral("a.htm");
    if (!MakeHTML2(page) || !Quillon1) return;
    // A received mail is untrusted: its tab runs no script, and its address stays out of the
    // address box, where Go would open it again as an ordinary page.
    Quillon1->openUntrustedPage("File:" + page);
}

bool MailWindow::MakeHTML2(const QString& path) {
    QString error;
    if (quillon::writeMailPage(path, Memo1->toPlainText(), &error)) return true;
    quillon::DialogService::instance().showError(this, error);
    return false;
}

// The selected entry's own part is saved, also when other entries carry the same name.
bool MailWindow::SaveAttBtnClick() {
    const QListWidgetItem* selected = ListBox1->currentItem();
    if (ListBox1->count() == 0 || !selected || !selected->isSelected()) return false;
    const quillon::mail::AttachmentSource entry =
        attachmentSources().value(ListBox1->row(selected));
    if (!entry.received()) return false;  // a file of the user's is no part to save
    QString error;
    if (quillon::saveReceivedAttachment(attachmentFolder(), {entry.name, entry.content}, &error)) {
        return true;
    }
    quillon::DialogService::instance().showError(this, error);
    return false;
}

void MailWindow::ListBox1DblClick() {
    const int row = ListBox1->currentRow();
    if (row < 0 || !ListBox1->currentItem()->isSelected()) return;
    const quillon::mail::AttachmentSource entry = attachmentSources().value(row);
    if (!entry.received()) {
        RunBrowser(entry.localPath);  // a file of the user's opens where it is
        return;
    }
    if (SaveAttBtnClick()) RunBrowser(attachmentFolder() + QLatin1Char('/') + entry.name);
}

void MailWindow::RunBrowser(const QString& path) {
    setCursor(Qt::WaitCursor);
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    unsetCursor();
}
