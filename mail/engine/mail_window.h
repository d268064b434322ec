#pragma once

#include <QThreadPool>

#include "mail/engine/mail_receiver.h"
#include "mail/engine/mail_transport.h"
#include "mail/mail_accounts.h"
#include "mail/mail_window_interface.h"
#include "platform/jobs/background_job.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace quillon::mail {
// The message last received and shown: what Reply and Forward take their addresses from.
struct ShownMessage {
    QString from;        // its sender
    QString recipients;  // its To addresses
    QString subject;
    QString body;
};

// What the window is doing: showing received mail, composing, or showing a message just sent.
enum class MailMode { Receive, Compose, Sent };
// What kind of message is composed.
enum class Composition { New, Reply, Forward };
}  // namespace quillon::mail

namespace quillon {
class SettingsStore;
}  // namespace quillon

// The mail window: the account list, the received-messages grid, composing and sending.
// Files by concern: mail_window.cpp (layout, accounts, attachment list), mail_window_send.cpp (the
// compose and send states, sending), mail_window_receive.cpp (receiving and viewing).
class MailWindow : public quillon::mail::MailWindowInterface {
    Q_OBJECT

public:
    explicit MailWindow(quillon::mail::MailAccounts& accounts, QWidget* parent = nullptr);
    // The window wears the style of these settings and follows it while shown.
    void setSettingsStore(quillon::SettingsStore& settings);
    ~MailWindow() override;

    bool composeForward(const QString& pageSource) override;
    void addRecipient(const QString& address) override;

    quillon::mail::MailMode mode() const { return mode_; }
    quillon::mail::Composition composition() const { return composition_; }
    // The message Reply and Forward answer: set by receiving, or given.
    const quillon::mail::ShownMessage& shownMessage() const { return shownMessage_; }
    void setShownMessage(const quillon::mail::ShownMessage& message) { shownMessage_ = message; }
    // How many messages the last Receive found in the mailbox.
    int messageCount() const { return messageCount_; }
    // How sends reach a server: SMTP unless another transport is given.
    void setTransport(quillon::mail::MailTransport transport) { transport_ = std::move(transport); }

    // The attachment list: files of the user's, and parts of a received message.
    void addLocalAttachment(const QString& path);
    void addReceivedAttachment(const QString& name, const QByteArray& content);

    // Busy while a send or a download runs: hour-glass over the grid and the compose panel,
    // the indicator running, the commands and the compose panel disabled but Cancel.
    void setBusy(bool busy);
    bool busy() const { return busy_; }
    // Message numbers belong to one POP3 session: a send ends it.
    void closeReceiveSession();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    quillon::mail::MailAccounts& mailAccounts_;

    void buildControls();
    QWidget* buildCommandBar();
    QWidget* buildComposePanel();
    QWidget* buildStatusBar();
    void prepareShowing();
    void wearMainStyle();
    quillon::SettingsStore* settings_ = nullptr;
    void fillToFromOptions();

    // Accounts: the list follows the store while the window is shown, and its first account
    // is made current each time the list is filled.
    void fillAccountList();
    void useAccount(const QString& accountName);
    void accountChosen();

    // Composing and sending. A send runs on the mail worker while every window stays usable;
    // the state moves on when the server took the message.
    void sendButtonClicked();
    void reply();
    void forward();
    // Starts the send; false when it could not start (the status bar then says why).
    bool sendMessage();
    void startNewMessage();
    QString accountAddress() const;
    // The path the zip box names; a bare name lies in the data folder.
    QString zipArchivePath() const;
    quillon::mail::SendJob gatherJob() const;

    // Receiving and viewing (mail_window_receive.cpp). Receive and a click on the list run on the
    // mail worker; a failure is reported once when they end.
    void receive();
    void startReceive();
    void messageClicked(int row);
    void viewMessage();
    bool writeMessagePage(const QString& path);
    bool saveAttachment();
    void openAttachment();
    void openOnDesktop(const QString& path);

    // The attachment list's commands.
    void addAttachment();
    void deleteAttachment();
    void chooseZipPath();
    void dropReceivedAttachments();
    QList<quillon::mail::AttachmentSource> attachmentSources() const;

    // Stops the send or receive under way: nothing of it is reported as done.
    void cancelJob();
    // What the status bar says when something is handed over while busy.
    QString busyRefusal() const;

    enum class Job { None, Sending, Receiving };
    // Runs `work` on the mail worker with the window busy; `finish` runs here afterwards with
    // the window idle again, and is told whether Cancel was pressed meanwhile.
    template <typename Work, typename Finish>
    void runMailJob(Job job, Work work, Finish finish);
    void jobStarting(Job job);
    void jobEnded();
    void sendFinished(const quillon::mail::SendResult& result, bool cancelled);
    void sentStateStep();
    // Says a job was cancelled, until the next job starts.
    void showCancelled(const QString& text);

    void wireReceiving();
    void showReceived(const quillon::ReceivedMessage& message);
    void showListed();
    QString attachmentFolder() const;

    quillon::mail::MailMode mode_ = quillon::mail::MailMode::Receive;
    quillon::mail::Composition composition_ = quillon::mail::Composition::New;
    bool fillingAccounts_ = false;  // true while an account is being made current
    int messageCount_ = 0;
    quillon::mail::ShownMessage shownMessage_;
    quillon::mail::MailTransport transport_ = quillon::mail::sendOverSmtp;

    QComboBox* accountsBox_ = nullptr;
    QPushButton* receiveButton_ = nullptr;
    QPushButton* sendButton_ = nullptr;  // "New", then "Send"
    QPushButton* replyButton_ = nullptr;
    QPushButton* forwardButton_ = nullptr;
    QPushButton* setUpButton_ = nullptr;
    QPushButton* contactsButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;  // enabled while a send or a receive runs
    QTableView* messagesGrid_ = nullptr;   // Date, From, Subject of the received messages
    quillon::ReceivedListModel* messagesModel_ = nullptr;
    QWidget* composePanel_ = nullptr;
    QLineEdit* fromBox_ = nullptr;
    QLineEdit* toBox_ = nullptr;
    QLineEdit* ccBox_ = nullptr;
    QLineEdit* subjectBox_ = nullptr;
    QPlainTextEdit* messageBox_ = nullptr;
    QListWidget* attachmentList_ = nullptr;
    QPushButton* addAttachmentButton_ = nullptr;
    QPushButton* deleteAttachmentButton_ = nullptr;
    QPushButton* saveAttachmentButton_ = nullptr;
    QPushButton* viewButton_ = nullptr;
    QCheckBox* zipCheck_ = nullptr;
    QLineEdit* zipPathBox_ = nullptr;
    QLabel* modeLabel_ = nullptr;  // the state text
    QLabel* dateLabel_ = nullptr;
    QProgressBar* busyIndicator_ = nullptr;
    QLabel* statusLabel_ = nullptr;  // the status of a send or a receive
    QWidget* commandBar_ = nullptr;  // the account list and every command but Cancel

    bool busy_ = false;
    Job running_ = Job::None;
    quillon::jobs::CancelToken cancelToken_;
    // One thread for every send and receive: the POP3 session's socket lives on it.
    QThreadPool mailWorker_;
    std::unique_ptr<quillon::MailReceiver> receiver_;
    QString listingNoteShown_;  // what the status bar last said about a too large mailbox
    QString cancelledShown_;    // what it last said about a cancelled job
};

template <typename Work, typename Finish>
void MailWindow::runMailJob(Job job, Work work, Finish finish) {
    jobStarting(job);
    quillon::jobs::runThenFinish(
        mailWorker_, this, cancelToken_, std::move(work),
        [this, finish = std::move(finish), token = cancelToken_](auto result) mutable {
            jobEnded();
            finish(result, token.cancelled());
        });
}
