#pragma once

#include <QThreadPool>
#include <QWidget>

#include "mail/engine/mail_receiver.h"
#include "mail/engine/mail_transport.h"
#include "mail/mail_accounts.h"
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
}  // namespace quillon::mail

namespace quillon {
class SettingsStore;
}  // namespace quillon

// The mail window: the account list, the received-messages grid, composing and sending.
// Files by concern: mail_window.cpp (layout, accounts, attachment list), mail_window_send.cpp (the
// compose and send states, sending), mail_window_receive.cpp (receiving and viewing).
class MailWindow : public QWidget {
    Q_OBJECT

public:
    explicit MailWindow(quillon::mail::MailAccounts& accounts, QWidget* parent = nullptr);
    // The window wears the style of these settings and follows it while shown.
    void setSettingsStore(quillon::SettingsStore& settings);
    ~MailWindow() override;

    // Window state: "R" receive, "N" compose, "S" sent. Kind of message composed: "" new,
    // "R" reply, "F" forward.
    QString EMAIL_MODE = "R";
    QString REPLYFORWRD_FLG;
    QString SELECT_EMAILADDR;  // the address last chosen in the address book
    bool SKIP_FLG = false;     // true while an account is being made current
    int FMsgCount = 0;

    // The message object: the received message shown (filled by receiving).
    quillon::mail::ShownMessage Msg;
    // How sends reach a server; tests put a transport of their own here.
    quillon::mail::MailTransport Transport = quillon::mail::sendOverSmtp;

    // Controls, named as the rest of the program knows them.
    QComboBox* CMBACCOUNTS = nullptr;
    QPushButton* ReceiveBtn = nullptr;
    QPushButton* SendBtn = nullptr;
    QPushButton* ReplyBtn = nullptr;
    QPushButton* ForwardBtn = nullptr;
    QPushButton* SetUpBtn = nullptr;
    QPushButton* ContactBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QPushButton* CancelBtn = nullptr;   // enabled while a send or a receive runs
    QTableView* StringGrid1 = nullptr;  // Date, From, Subject of the received messages
    quillon::ReceivedListModel* StringGrid1Model = nullptr;
    QWidget* ComposePanel = nullptr;
    QLineEdit* Edit1 = nullptr;  // From
    QLineEdit* Edit2 = nullptr;  // To
    QLineEdit* Edit3 = nullptr;  // CC
    QLineEdit* Edit4 = nullptr;  // Subject
    QPlainTextEdit* Memo1 = nullptr;
    QListWidget* ListBox1 = nullptr;  // attachments
    QPushButton* AttachBtn = nullptr;
    QPushButton* DellAttBtn = nullptr;
    QPushButton* SaveAttBtn = nullptr;
    QPushButton* ViewBtn = nullptr;
    QCheckBox* CHKZIP = nullptr;
    QLineEdit* Edit5 = nullptr;  // zip file path
    QLabel* Label9 = nullptr;    // state text
    QLabel* Label10 = nullptr;   // a date
    QProgressBar* AniIndicator1 = nullptr;
    QLabel* Label1 = nullptr;  // status of a send

    // Accounts: the list follows the store while the window is shown, and its first account
    // is made current each time the list is filled.
    void fillAccountList();
    void GetConfigRecord(const QString& accountName);
    void CMBACCOUNTSChange();
    void SetUpBtnClick();
    void ContactBtnClick();
    void HelpBtnClick();

    // Composing and sending. A send runs on the mail worker while every window stays usable;
    // the state moves on when the server took the message.
    void SendBtnClick();
    void ReplyBtnClick();
    void ForwardBtnClick();
    // Starts the send; false when it could not start (the status bar then says why).
    bool SendMessage();
    // The page-source window's hand-over: the source becomes the first line of a forward.
    // Refused while a send or a receive runs: false, and the status bar says so.
    bool composeForward(const QString& pageSource);

    // Receiving and viewing (mail_window_receive.cpp). Receive and a click on the list run on the
    // mail worker; a failure is reported once when they end.
    void ReceiveBtnClick();
    void StartReceive();
    void StringGrid1Click(int row);
    void ViewBtnClick();
    bool MakeHTML2(const QString& path);
    bool SaveAttBtnClick();
    void ListBox1DblClick();
    void RunBrowser(const QString& path);
    // Message numbers belong to one POP3 session: a send ends it.
    void closeReceiveSession();

    // The attachment list.
    void AttachBtnClick();
    void DellAttBtnClick();
    void Edit5DblClick();
    void addLocalAttachment(const QString& path);
    void addReceivedAttachment(const QString& name, const QByteArray& content);
    void dropReceivedAttachments();
    QList<quillon::mail::AttachmentSource> attachmentSources() const;

    // Busy while a send or a download runs: hour-glass over the grid and the compose panel,
    // the indicator running, the commands and the compose panel disabled but Cancel.
    void setBusy(bool busy);
    bool busy() const { return busy_; }
    // Stops the send or receive under way: nothing of it is reported as done.
    void CancelBtnClick();
    // What the status bar says when something is handed over while busy.
    QString busyRefusal() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    quillon::mail::MailAccounts& mailAccounts;

    void buildControls();
    QWidget* buildCommandBar();
    QWidget* buildComposePanel();
    QWidget* buildStatusBar();
    void FormShow();
    void wearMainStyle();
    quillon::SettingsStore* settings_ = nullptr;
    void fillToFromOptions();
    void startNewMessage();
    QString accountAddress() const;
    // The path the zip box names; a bare name lies in the data folder.
    QString zipArchivePath() const;
    quillon::mail::SendJob gatherJob() const;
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
    void takeAddress(const QString& address);

    void wireReceiving();
    void showReceived(const quillon::ReceivedMessage& message);
    void showListed();
    QString attachmentFolder() const;

    QWidget* commandBar = nullptr;  // the account list and every command but Cancel
    bool busy_ = false;
    Job running = Job::None;
    quillon::jobs::CancelToken cancelToken;
    // One thread for every send and receive: the POP3 session's socket lives on it.
    QThreadPool mailWorker;
    std::unique_ptr<quillon::MailReceiver> receiver;
    QString listingNoteShown;  // what the status bar last said about a too large mailbox
    QString cancelledShown;    // what it last said about a cancelled job
};

extern MailWindow* EMail1;

template <typename Work, typename Finish>
void MailWindow::runMailJob(Job job, Work work, Finish finish) {
    jobStarting(job);
    quillon::jobs::runThenFinish(
        mailWorker, this, cancelToken, std::move(work),
        [this, finish = std::move(finish), token = cancelToken](auto result) mutable {
            jobEnded();
            finish(result, token.cancelled());
        });
}
