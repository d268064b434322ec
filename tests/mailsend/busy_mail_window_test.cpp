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

#include "app/forms.h"
#include "mail/account_current.h"
#include "mail/address_handover.h"
#include "tests/support/app_fixture.h"
#include "tests/support/source_window_driver.h"

namespace quillon::mail {
namespace {

const QString kBusySending = "The mail window is busy sending: try again when it is done.";

// Holds every send until the test lets one go, or until the send is cancelled. Remembers the
// text of each message the "server" took.
class GatedTransport {
public:
    MailTransport transport() {
        return [this](const SendOrder& order) {
            started.release();
            while (!gate.tryAcquire(1, 20)) {
                if (order.cancelled && *order.cancelled) return QStringLiteral("stopped");
            }
            const QMutexLocker lock(&mutex);
            taken << order.mail.body;
            return QString();
        };
    }
    bool waitUntilStarted() { return started.tryAcquire(1, 20000); }
    void letOneGo() { gate.release(); }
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

class BusyMailWindowTest : public testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        currentAccount() = CurrentAccount{};
        startApp();
        window = EMail1;
        window->Transport = gated.transport();
        window->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        if (Quillon1) stopApp();
        AppFixture::TearDown();
    }

    void composeNew(const QString& text) {
        window->SendBtnClick();
        window->Edit2->setText("friend@example.test");
        window->Edit4->setText("subject");
        window->Memo1->setPlainText(text);
    }
    // Presses Send and returns once the transport holds the message.
    void startSend() {
        window->SendBtnClick();
        ASSERT_TRUE(window->busy());
        ASSERT_TRUE(gated.waitUntilStarted());
    }
    void settle() {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !window->busy(); }, 20000));
    }

    GatedTransport gated;
    MailWindow* window = nullptr;
};

TEST_F(BusyMailWindowTest, AForwardOrAnAddressHandedOverDuringASendIsRefusedAndSaysSo) {
    composeNew("first text");
    startSend();
    EXPECT_FALSE(window->SendBtn->isEnabled());
    EXPECT_FALSE(window->Memo1->isEnabled());
    EXPECT_TRUE(window->CancelBtn->isEnabled());

    testing::SourceWindowDriver(app->sourceWindow()).find<QAbstractButton>("EMailBtn")->click();
    EXPECT_EQ(window->Label1->text(), kBusySending);
    window->Label1->clear();
    EXPECT_FALSE(window->composeForward("<html>page</html>"));
    EXPECT_EQ(window->Label1->text(), kBusySending);
    EXPECT_TRUE(handOverAddress("other@example.test"));
    EXPECT_EQ(window->Edit2->text(), "friend@example.test");
    EXPECT_EQ(window->Memo1->toPlainText(), "first text");
    EXPECT_EQ(window->Label9->text(), " - Compose New - ");

    gated.letOneGo();
    settle();
    EXPECT_EQ(window->Label9->text(), " - New Message Sent - ");
    EXPECT_EQ(window->EMAIL_MODE, "S");
    EXPECT_EQ(window->Label1->text(), "") << "the refusal no longer holds";
    EXPECT_EQ(gated.takenTexts(), QStringList{"first text"});

    // Once the send is done, the forward is taken and goes out as itself.
    ASSERT_TRUE(window->composeForward("<html>page</html>"));
    EXPECT_EQ(window->EMAIL_MODE, "N");
    EXPECT_EQ(window->REPLYFORWRD_FLG, "F");
    EXPECT_EQ(window->Label9->text(), " - Forward Message - ");
    EXPECT_EQ(window->Memo1->toPlainText(), "<html>page</html>");
    gated.letOneGo();
    window->SendBtnClick();
    settle();
    EXPECT_EQ(window->Label9->text(), " - Forward Message Sent - ");
    EXPECT_EQ(gated.takenTexts(), (QStringList{"first text", "<html>page</html>"}));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("|").toStdString();
}

TEST_F(BusyMailWindowTest, CancelStopsTheSendAndLeavesTheMessageToSendAgain) {
    composeNew("kept text");
    startSend();
    window->CancelBtn->click();
    settle();
    EXPECT_EQ(window->Label1->text(), "Sending cancelled: the message was not sent.");
    EXPECT_EQ(window->EMAIL_MODE, "N");
    EXPECT_EQ(window->Label9->text(), " - Compose New - ");
    EXPECT_EQ(window->Memo1->toPlainText(), "kept text");
    EXPECT_FALSE(window->CancelBtn->isEnabled());
    EXPECT_TRUE(window->SendBtn->isEnabled());
    EXPECT_TRUE(gated.takenTexts().isEmpty());
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("|").toStdString();

    startSend();
    EXPECT_EQ(window->Label1->text(), "") << "the cancel was about the send before";
    gated.letOneGo();
    settle();
    EXPECT_EQ(window->Label9->text(), " - New Message Sent - ");
    EXPECT_EQ(gated.takenTexts(), QStringList{"kept text"});
}

TEST_F(BusyMailWindowTest, ClosingTheProgramDuringASendGivesItUpAtOnce) {
    QTcpServer silent;  // takes the connection and never greets
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    currentAccount() = {"", 0, "", "", "127.0.0.1", silent.serverPort(), "alice", "alicepw", 1};
    window->Transport = sendOverSmtp;
    composeNew("never");
    window->SendBtnClick();
    ASSERT_TRUE(window->busy());
    QElapsedTimer clock;
    clock.start();
    stopApp();
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("|").toStdString();
}

}  // namespace
}  // namespace quillon::mail
