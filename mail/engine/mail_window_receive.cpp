/*
 * Drives the receive side of the mail window. wireReceiving connects the buttons, the attachment
 * list and the message grid, and each handler does nothing while busy_ is set. receive and
 * messageClicked hand runMailJob two steps: a work step that talks POP3 through the shared
 * receiver_, and a finishing step that updates the window from a ReceiveOutcome or FetchOutcome. A
 * listing fills the messages model, and a click on a row fetches one message into the boxes
 * through showReceived. View, Save and Open then work from what is shown: the message box text and
 * the attachment list's entries.
 */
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
#include "platform/dialogs/dialog_service.h"
#include "settings/settings_store.h"
#include "tables/opener.h"

namespace {

// What a listing job hands back. The finishing step checks cancelled, read from the POP3 client,
// before it looks at ok and error.
struct ReceiveOutcome {
    bool ok = false;
    QString error;
    bool cancelled = false;
};

// What a fetch job hands back. An empty message means the fetch failed, with error saying why,
// unless cancelled is set.
struct FetchOutcome {
    std::optional<quillon::ReceivedMessage> message;
    QString error;
    bool cancelled = false;
};

const QString kReceiveCancelled = QStringLiteral("Receiving cancelled.");

// Without settings the current folder is used, so the attachment folder becomes ./EMailAttm and
// the View page ./a.htm.
QString dataFolder(const quillon::SettingsStore* settings) {
    return settings ? settings->folders().data + "/" : QStringLiteral("./");
}

}  // namespace

void MailWindow::wireReceiving() {
    receiver_ = std::make_unique<quillon::MailReceiver>(*messagesModel_);
    // Wraps a void member handler in a slot that does nothing while busy_ is set. saveAttachment
    // returns bool and messageClicked takes a row, so those two get their own lambdas below.
    const auto command = [this](void (MailWindow::*handler)()) {
        return [this, handler] {
            if (!busy_) quillon::guarded([this, handler] { (this->*handler)(); });
        };
    };
    connect(receiveButton_, &QPushButton::clicked, this, command(&MailWindow::receive));
    connect(viewButton_, &QPushButton::clicked, this, command(&MailWindow::viewMessage));
    connect(saveAttachmentButton_, &QPushButton::clicked, this, [this] {
        if (!busy_) quillon::guarded([this] { saveAttachment(); });
    });
    connect(attachmentList_, &QListWidget::itemDoubleClicked, this,
            command(&MailWindow::openAttachment));
    connect(messagesGrid_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (!busy_) quillon::guarded([this, index] { messageClicked(index.row()); });
    });
}

QString MailWindow::attachmentFolder() const {
    return dataFolder(settings_) + QStringLiteral("EMailAttm");
}

// The session's socket belongs to the mail worker: it is closed there, before any later job.
void MailWindow::closeReceiveSession() {
    mailWorker_.start([receiver = receiver_.get()] { receiver->closeConnection(); });
}

void MailWindow::receive() {
    composition_ = quillon::mail::Composition::New;
    startReceive();
}

void MailWindow::startReceive() {
    addAttachmentButton_->setEnabled(false);
    deleteAttachmentButton_->setEnabled(false);
    saveAttachmentButton_->setEnabled(false);
    messageCount_ = 0;
    const quillon::mail::CurrentAccount& account = quillon::mail::currentAccount();
    const quillon::Pop3Account pop3 = quillon::pop3Account(account.popServer, account.popPort,
                                                           account.popAccount, account.popPassword);
    runMailJob(
        Job::Receiving,
        [receiver = receiver_.get(), pop3](const quillon::jobs::CancelToken& token) {
            // The job's cancel flag is given to the POP3 client only for this call. wasInterrupted
            // is read before the flag is taken away, so a later job never sees this token's flag.
            receiver->pop3().setCancelFlag(token.flagAddress());
            ReceiveOutcome outcome;
            outcome.ok = receiver->receive(pop3, &outcome.error);
            outcome.cancelled = receiver->pop3().wasInterrupted();
            receiver->pop3().setCancelFlag(nullptr);
            return outcome;
        },
        [this](const ReceiveOutcome& outcome, bool) {
            // The receiver's 64-bit count is capped at the largest int, so a huge count never
            // wraps negative.
            messageCount_ =
                int(qMin<qint64>(receiver_->messageCount(), std::numeric_limits<int>::max()));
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
    const QString note = receiver_->listingNote();
    // Only a note this window put there is cleared. If note "N" was shown before and the note is
    // now empty, the label goes blank while it still reads "N"; any other status text stays.
    if (!note.isEmpty() || statusLabel_->text() == listingNoteShown_) statusLabel_->setText(note);
    listingNoteShown_ = note;
    if (messageCount_ > 0) {
        const quillon::ReceivedMessage& last = receiver_->lastListed();
        // The last listed message becomes what Reply and Forward answer. Its body is empty because
        // only its headers are known here.
        shownMessage_ = {last.from, last.to, last.subject, QString()};
    }
    modeLabel_->setText(" - Receive Mode - ");
}

void MailWindow::messageClicked(int row) {
    // The empty last row, and the rows from before the first Receive, have no message.
    if (!messagesModel_->holdsMessage(row)) return;
    // The row's contents are copied now, so the job carries a value rather than a reference into
    // the model.
    const quillon::ReceivedListRow shown = messagesModel_->rowAt(row);
    runMailJob(
        Job::Receiving,
        [receiver = receiver_.get(), row, shown](const quillon::jobs::CancelToken& token) {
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
    messageBox_->setPlainText(message.text);
    ccBox_->setText(message.cc);
    attachmentList_->clear();
    for (const quillon::ReceivedAttachment& attachment : message.attachments) {
        addReceivedAttachment(attachment.name, attachment.data);
    }
    // Save is offered only when the message brought parts. A failed fetch is shown as an empty
    // message, which disables it.
    saveAttachmentButton_->setEnabled(!message.attachments.isEmpty());
    fromBox_->setText(message.from);
    toBox_->setText(message.to);
    subjectBox_->setText(message.subject);
    dateLabel_->setText(quillon::mailDateText(message.date));
    dateLabel_->setVisible(true);
    // Records the shown message, whose sender and recipients Reply and Forward use.
    shownMessage_ = {message.from, message.to, message.subject, message.text};
}

void MailWindow::viewMessage() {
    // The page is written from the message box as it stands, so any edits made there reach the
    // page.
    const QString page = dataFolder(settings_) + QStringLiteral("a.htm");
    if (!writeMessagePage(page)) return;
    // A received mail is untrusted: its tab runs no script, and its address stays out of the
    // address box, where Go would open it again as an ordinary page.
    emit untrustedPageRequested("File:" + page);
}

bool MailWindow::writeMessagePage(const QString& path) {
    QString error;
    if (quillon::writeMailPage(path, messageBox_->toPlainText(), &error)) return true;
    quillon::DialogService::instance().showError(this, error);
    return false;
}

// The selected entry's own part is saved, also when other entries carry the same name.
bool MailWindow::saveAttachment() {
    const QListWidgetItem* selected = attachmentList_->currentItem();
    // Needs a current entry that is also selected. A current entry that is not selected saves
    // nothing.
    if (attachmentList_->count() == 0 || !selected || !selected->isSelected()) return false;
    const quillon::mail::AttachmentSource entry =
        attachmentSources().value(attachmentList_->row(selected));
    if (!entry.received()) return false;  // a file of the user's is no part to save
    QString error;
    if (quillon::saveReceivedAttachment(attachmentFolder(), {entry.name, entry.content}, &error)) {
        return true;
    }
    quillon::DialogService::instance().showError(this, error);
    return false;
}

void MailWindow::openAttachment() {
    const int row = attachmentList_->currentRow();
    if (row < 0 || !attachmentList_->currentItem()->isSelected()) return;
    const quillon::mail::AttachmentSource entry = attachmentSources().value(row);
    if (!entry.received()) {
        openOnDesktop(entry.localPath);  // a file of the user's opens where it is
        return;
    }
    // The file is opened only after a successful save, at the same folder/name path that
    // saveReceivedAttachment writes to.
    if (saveAttachment()) openOnDesktop(attachmentFolder() + QLatin1Char('/') + entry.name);
}

void MailWindow::openOnDesktop(const QString& path) {
    // The wait cursor shows while the desktop hands the file to its application.
    setCursor(Qt::WaitCursor);
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    unsetCursor();
}
