// "Send" of the setup dialog: the account record reaches a real peer program byte for byte.
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include "options/options_dialog.h"
#include "passwords/scrambling.h"
#include "tests/mailaccounts/mail_fixture.h"
#include "tests/support/companion_peer.h"
#include "tests/support/wait_until.h"

namespace quillon::testing {
namespace {

constexpr int kPairTimeoutMs = 20000;

class SendAccount : public MailFixture {
protected:
    void TearDown() override {
        if (peer.state() != QProcess::NotRunning) {
            peer.kill();
            peer.waitForFinished();
        }
        MailFixture::TearDown();
    }
    // Starts a peer that stands for the companion app and waits until it is listed.
    void startPairedPeer() {
        ASSERT_FALSE(startCompanionPeer(peer).isEmpty());
        startApp();
        const WindowDriver options(app->optionsDialog());
        ASSERT_EVENTUALLY_EQ(options.find<QComboBox>("CMBUSERS")->count(), 1, kPairTimeoutMs);
    }
    // The resources the peer printed so far.
    QList<QJsonObject> received() {
        output += peer.readAllStandardOutput();
        QList<QJsonObject> resources;
        for (const QByteArray& line : output.split('\n')) {
            const QJsonObject event = QJsonDocument::fromJson(line).object();
            if (event.value("event").toString().contains("resource")) resources << event;
        }
        return resources;
    }

    QProcess peer;
    QByteArray output;
};

TEST_F(SendAccount, TheShownAccountGoesAsTheRecordAndNothingGoesWithoutAnAccount) {
    mail::AccountRow row;
    row.accountName = "alpha";
    row.popServer = "pop.alpha.org";
    row.popPort = 995;
    row.popAccount = "ann";
    row.emailAddress = "ann@alpha.org";
    row.smtpServer = "smtp.alpha.org";
    row.smtpPort = 40000;
    row.smtpType = "None";
    row.smtpPassword = "Sm7p!";  // stored scrambled; the POP password has no value
    writeAccounts({row});
    ASSERT_NO_FATAL_FAILURE(startPairedPeer());
    showSetup();
    setup().button("SendBtn")->click();
    ASSERT_EVENTUALLY_EQ(received().size(), 1, 5000);
    const QJsonObject resource = received().at(0);
    EXPECT_EQ(resource.value("description").toString(), "EMail");
    EXPECT_EQ(QByteArray::fromBase64(resource.value("base64").toString().toLatin1()),
              "|##|\nalpha\npop.alpha.org\n995\nann\n\nann@alpha.org\nsmtp.alpha.org\n40000\n"
              "None\n\n" +
                  scramblePassword("Sm7p!").toUtf8() + "\n");

    setup().button("AddBtn")->click();  // a new row without a name
    setup().button("SendBtn")->click();
    setup().button("DeleteBtn")->click();
    setup().button("DeleteBtn")->click();  // the table is empty now
    setup().button("SendBtn")->click();
    QTest::qWait(1000);
    EXPECT_EQ(received().size(), 1);
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

}  // namespace
}  // namespace quillon::testing
