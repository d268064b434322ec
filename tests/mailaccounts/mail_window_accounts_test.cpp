#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "app/forms.h"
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

QStringList listedAccounts() {
    QStringList names;
    for (int i = 0; i < EMail1->CMBACCOUNTS->count(); ++i)
        names << EMail1->CMBACCOUNTS->itemText(i);
    return names;
}

class MailWindowAccounts : public MailFixture {
protected:
    void showMailWindow() {
        EMail1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(EMail1));
    }
};

// The account list of a shown mail window follows the accounts at once, without showing the
// window again.
TEST_F(MailWindowAccounts, TheListFollowsAReceivedAccount) {
    writeAccounts({account("work")});
    startApp();
    ASSERT_NO_FATAL_FAILURE(showMailWindow());
    ASSERT_EQ(listedAccounts(), QStringList{"work"});
    AccountRow club = account("club");
    club.popPassword = "x";
    club.smtpPassword = "x";
    const QByteArray record = accountRecordLines(accountRecordFromRow(club)).join('\n').toUtf8();
    emit app->deviceLink().resourceReceived({"EMail", record + '\n', {}, {}});
    EXPECT_EQ(mainWindow().statusLine()->text(), "EMail Account - club Added to Quillon");
    EXPECT_EQ(listedAccounts(), (QStringList{"club", "work"}));
    EXPECT_EQ(EMail1->Edit1->text(), "club@x.org") << "the first account is current";
    EXPECT_EQ(currentAccount().POP_SERVER, "pop.club.org");
}

TEST_F(MailWindowAccounts, TheListFollowsTheSetupDialogAndItsClosingMakesTheFirstCurrent) {
    writeAccounts({account("work"), account("home")});
    startApp();
    ASSERT_NO_FATAL_FAILURE(showMailWindow());
    EMail1->CMBACCOUNTS->setCurrentIndex(1);
    ASSERT_EQ(currentAccount().POP_SERVER, "pop.work.org");
    EMail1->SetUpBtn->click();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(EMailSet1));
    EMailSet1->AddBtn->click();
    type(EMailSet1->Email, "club@x.org");
    type(EMailSet1->AccountName, "club");
    type(EMailSet1->POPServer, "pop.club.org");
    EMailSet1->SaveBtn->click();
    EXPECT_EQ(listedAccounts(), (QStringList{"club", "home", "work"})) << "while the dialog shows";
    EMail1->CMBACCOUNTS->setCurrentIndex(2);
    ASSERT_EQ(currentAccount().POP_SERVER, "pop.work.org");
    EMailSet1->CancelBtn->click();
    EXPECT_EQ(EMail1->CMBACCOUNTS->currentText(), "club");
    EXPECT_EQ(currentAccount().POP_SERVER, "pop.club.org");
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

}  // namespace
}  // namespace quillon::testing
