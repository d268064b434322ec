// The mail window while a send runs on its worker: what other windows hand it, Cancel, and
// closing the program.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QTcpServer>
#include <QTest>

#include "app/windows.h"
#include "mail/account_current.h"
#include "tests/support/address_book_driver.h"
#include "tests/support/app_fixture.h"
#include "tests/support/mail_window_driver.h"
#include "tests/support/source_window_driver.h"

namespace quillon::mail {
namespace {

// The status text the window shows when it refuses hand-overs during a send.
const QString kBusySending = "The mail window is busy sending: try again when it is done.";

// Holds every send until the test lets one go, or until the send is cancelled. Remembers the
// text of each message the "server" took.
class GatedTransport {
public:
    // The returned transport runs on the mail worker. It signals that it started, then waits for a
    // permit in 20 ms slices, checking between slices whether the order was cancelled. A cancelled
    // send returns the non-empty "stopped". A released one records the body under the mutex and
    // returns an empty string. The lambda holds this, so the object must outlive every send.
    MailTransport transport() {
        return [this](const SendOrder& order) {
            // Released before the wait, so startSend can tell that the message has reached the
            // transport.
            started.release();
            while (!gate.tryAcquire(1, 20)) {
                // The cancel flag pointer is checked for null before it is read.
                if (order.cancelled && *order.cancelled) return QStringLiteral("stopped");
            }
            const QMutexLocker lock(&mutex);
            taken << order.mail.body;
            return QString();
        };
    }
    // Waits at most 20 s for a send to enter the transport.
    bool waitUntilStarted() { return started.tryAcquire(1, 20000); }
    // A permit given before any send starts is kept by the semaphore, so the next send passes the
    // gate at once.
    void letOneGo() { gate.release(); }
    // Returns a copy taken under the lock, since the worker appends to the list from its own
    // thread.
    QStringList takenTexts() const {
        const QMutexLocker lock(&mutex);
        return taken;
    }

private:
    QSemaphore gate;
    QSemaphore started;
    mutable QMutex mutex;
    QStringList taken;
};

// Each test starts the app with an empty current account and the gated transport in place before
// the window shows.
class BusyMailWindowTest : public testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        currentAccount() = CurrentAccount{};
        startApp();
        mail = std::make_unique<testing::MailWindowDriver>(*app);
        mail->mailWindow().setTransport(gated.transport());
        mail->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        // Stops the app only while app is set, which lets a test that stopped it itself end
        // cleanly.
        if (app) stopApp();
        AppFixture::TearDown();
    }

    // In receive mode the Send button opens a new message, so one click here leads to Compose New
    // before the boxes are filled.
    void composeNew(const QString& text) {
        mail->button("SendBtn")->click();
        mail->toBox()->setText("friend@example.test");
        mail->subjectBox()->setText("subject");
        mail->messageBox()->setPlainText(text);
    }
    // Presses Send and returns once the transport holds the message.
    void startSend() {
        // busy() must be true straight after the click, before the transport has even been reached
        // on the worker.
        mail->button("SendBtn")->click();
        ASSERT_TRUE(mail->mailWindow().busy());
        ASSERT_TRUE(gated.waitUntilStarted());
    }
    void settle() {
        // Runs the event loop until the window is no longer busy, failing after 20 s.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !mail->mailWindow().busy(); }, 20000));
    }

    // Declared before mail, so the driver is destroyed first and the transport's object outlives
    // the window that calls it.
    GatedTransport gated;
    std::unique_ptr<testing::MailWindowDriver> mail;
};

// During a send, hand-overs from the source window, a forward and the address book are each
// refused. The message being sent stays as it was, and once the send ends a forward is taken as
// normal.
TEST_F(BusyMailWindowTest, AForwardOrAnAddressHandedOverDuringASendIsRefusedAndSaysSo) {
    composeNew("first text");
    startSend();
    EXPECT_FALSE(mail->button("SendBtn")->isEnabled());
    EXPECT_FALSE(mail->messageBox()->isEnabled());
    EXPECT_TRUE(mail->button("CancelBtn")->isEnabled());

    testing::SourceWindowDriver(app->sourceWindow()).find<QAbstractButton>("EMailBtn")->click();
    EXPECT_EQ(mail->statusLabel()->text(), kBusySending);
    // Cleared so the next check proves that composeForward set the refusal text again by itself.
    mail->statusLabel()->clear();
    // composeForward reports the refusal by returning false.
    EXPECT_FALSE(mail->mailWindow().composeForward("<html>page</html>"));
    EXPECT_EQ(mail->statusLabel()->text(), kBusySending);
    const testing::AddressBookDriver book(*app);  // opened before the send
    book.show();
    book.addressBox()->setText("other@example.test");
    book.find<QPushButton>("SelectBtn")->click();
    // Select in the address book leaves the To box alone while busy: the address goes nowhere.
    EXPECT_EQ(mail->toBox()->text(), "friend@example.test");
    EXPECT_EQ(mail->messageBox()->toPlainText(), "first text");
    EXPECT_EQ(mail->modeLabel()->text(), " - Compose New - ");

    // Releases the held send, and settle waits until the worker has finished it.
    gated.letOneGo();
    settle();
    EXPECT_EQ(mail->modeLabel()->text(), " - New Message Sent - ");
    EXPECT_EQ(mail->mailWindow().mode(), MailMode::Sent);
    EXPECT_EQ(mail->statusLabel()->text(), "") << "the refusal no longer holds";
    EXPECT_EQ(gated.takenTexts(), QStringList{"first text"});

    // Once the send is done, the forward is taken and goes out as itself.
    ASSERT_TRUE(mail->mailWindow().composeForward("<html>page</html>"));
    // After the send, composeForward switches into a forward composition and takes over the
    // message box.
    EXPECT_EQ(mail->mailWindow().mode(), MailMode::Compose);
    EXPECT_EQ(mail->mailWindow().composition(), Composition::Forward);
    EXPECT_EQ(mail->modeLabel()->text(), " - Forward Message - ");
    EXPECT_EQ(mail->messageBox()->toPlainText(), "<html>page</html>");
    // The permit is given before the click, so the forward's send runs straight through the gate.
    gated.letOneGo();
    mail->button("SendBtn")->click();
    settle();
    EXPECT_EQ(mail->modeLabel()->text(), " - Forward Message Sent - ");
    EXPECT_EQ(gated.takenTexts(), (QStringList{"first text", "<html>page</html>"}));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("|").toStdString();
}

// No permit is ever given here, so settle can only succeed because Cancel raised the order's
// cancel flag. The transport's "stopped" then shows as a cancel message, not an error dialog, and
// the message stays ready to send again.
TEST_F(BusyMailWindowTest, CancelStopsTheSendAndLeavesTheMessageToSendAgain) {
    composeNew("kept text");
    startSend();
    mail->button("CancelBtn")->click();
    settle();
    EXPECT_EQ(mail->statusLabel()->text(), "Sending cancelled: the message was not sent.");
    EXPECT_EQ(mail->mailWindow().mode(), MailMode::Compose);
    EXPECT_EQ(mail->modeLabel()->text(), " - Compose New - ");
    EXPECT_EQ(mail->messageBox()->toPlainText(), "kept text");
    EXPECT_FALSE(mail->button("CancelBtn")->isEnabled());
    EXPECT_TRUE(mail->button("SendBtn")->isEnabled());
    EXPECT_TRUE(gated.takenTexts().isEmpty());
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("|").toStdString();

    // The status line is cleared when a new send starts.
    startSend();
    EXPECT_EQ(mail->statusLabel()->text(), "") << "the cancel was about the send before";
    gated.letOneGo();
    settle();
    EXPECT_EQ(mail->modeLabel()->text(), " - New Message Sent - ");
    EXPECT_EQ(gated.takenTexts(), QStringList{"kept text"});
}

// QTcpServer accepts the connection but nothing ever writes to it, so a real SMTP send waits for a
// greeting that never comes.
TEST_F(BusyMailWindowTest, ClosingTheProgramDuringASendGivesItUpAtOnce) {
    QTcpServer silent;  // takes the connection and never greets
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    // Points the account's SMTP server at the silent listener's port, with a login.
    currentAccount() = {"", 0, "", "", "127.0.0.1", silent.serverPort(), "alice", "alicepw", 1};
    // The real transport replaces the gated one, so the send actually hangs on the network.
    mail->mailWindow().setTransport(sendOverSmtp);
    composeNew("never");
    mail->button("SendBtn")->click();
    ASSERT_TRUE(mail->mailWindow().busy());
    QElapsedTimer clock;
    clock.start();
    // Stopping the app must give up the hanging send within 5 s, without raising an error dialog.
    stopApp();
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("|").toStdString();
}

}  // namespace
}  // namespace quillon::mail
