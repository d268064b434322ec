/*
 * Checks that a shown mail window's account list and the shared current account follow account
 * changes at once, without showing the window again. One change is an account record arriving over
 * the device link; the other is accounts added in the setup dialog, while it shows and when it
 * closes. Each test writes accounts, starts the program and shows the mail window before making
 * the change. It then checks the list, which the expected values give sorted by name, along with
 * the From box and the current account's POP server.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "app/windows.h"
#include "mail/account_current.h"
#include "mail/account_record.h"
#include "mail/engine/mail_window.h"
#include "platform/link/service/device_link.h"
#include "tests/mailaccounts/mail_fixture.h"

namespace quillon::testing {
namespace {

using namespace mail;

AccountRow account(const QString& name) {
    AccountRow row;
    row.accountName = name;
    row.popServer = "pop." + name + ".org";
    row.popPort = 110;
    row.emailAddress = name + "@x.org";
    row.smtpServer = "smtp." + name + ".org";
    row.smtpPort = 25;
    row.smtpType = "Simple Login";
    return row;
}

class MailWindowAccounts : public MailFixture {
protected:
    void showMailWindow() { mail().show(); }
};

// The account list of a shown mail window follows the accounts at once, without showing the
// window again.
TEST_F(MailWindowAccounts, TheListFollowsAReceivedAccount) {
    writeAccounts({account("work")});
    startApp();
    ASSERT_NO_FATAL_FAILURE(showMailWindow());
    ASSERT_EQ(mail().accounts(), QStringList{"work"});
    AccountRow club = account("club");
    club.popPassword = "x";
    club.smtpPassword = "x";
    // Turns the row into record text as a sender would: record lines joined by newlines and
    // encoded in UTF-8. The signal below adds the trailing newline.
    const QByteArray record = accountRecordLines(accountRecordFromRow(club)).join('\n').toUtf8();
    // Emits the device link's received-resource signal directly, so no peer program is needed. It
    // carries the description EMail, the record bytes and two empty fields.
    emit app->deviceLink().resourceReceived({"EMail", record + '\n', {}, {}});
    EXPECT_EQ(mainWindow().statusLine()->text(), "EMail Account - club Added to Quillon");
    EXPECT_EQ(mail().accounts(), (QStringList{"club", "work"}));
    // club sorts before work, so it heads the list and becomes current, as both the From box and
    // the POP server show.
    EXPECT_EQ(mail().fromBox()->text(), "club@x.org") << "the first account is current";
    EXPECT_EQ(currentAccount().popServer, "pop.club.org");
}

TEST_F(MailWindowAccounts, TheListFollowsTheSetupDialogAndItsClosingMakesTheFirstCurrent) {
    writeAccounts({account("work"), account("home")});
    startApp();
    ASSERT_NO_FATAL_FAILURE(showMailWindow());
    // With the list home, work, index 1 makes work current.
    mail().accountsBox()->setCurrentIndex(1);
    ASSERT_EQ(currentAccount().popServer, "pop.work.org");
    mail().button("SetUpBtn")->click();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&app->accountsDialog()));
    setup().button("AddBtn")->click();
    type(setup().box("Email"), "club@x.org");
    type(setup().box("AccountName"), "club");
    type(setup().box("POPServer"), "pop.club.org");
    setup().button("SaveBtn")->click();
    // The list changes on Save while the dialog is still open, with club sorted first.
    EXPECT_EQ(mail().accounts(), (QStringList{"club", "home", "work"})) << "while the dialog shows";
    mail().accountsBox()->setCurrentIndex(2);
    ASSERT_EQ(currentAccount().popServer, "pop.work.org");
    // Cancel closes the dialog. The closing makes the first listed account, club, current,
    // although work was chosen just before.
    setup().button("CancelBtn")->click();
    EXPECT_EQ(mail().accountsBox()->currentText(), "club");
    EXPECT_EQ(currentAccount().popServer, "pop.club.org");
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

}  // namespace
}  // namespace quillon::testing
