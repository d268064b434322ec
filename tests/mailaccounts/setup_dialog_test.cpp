// The EMail Setup dialog over real EMailCfg.cds files.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "app/forms.h"
#include "mail/account_current.h"
#include "mail/mail_accounts.h"
#include "passwords/scrambling.h"
#include "tests/mailaccounts/mail_fixture.h"

namespace quillon::testing {
namespace {

using namespace mail;

AccountRow account(const QString& name, int popPort, int smtpPort, const QString& popPassword,
                   const QString& smtpPassword) {
    AccountRow row;
    row.accountName = name;
    row.popServer = "pop." + name + ".org";
    row.popPort = popPort;
    row.popAccount = name + "-pop";
    row.popPassword = popPassword;
    row.emailAddress = name + "@x.org";
    row.smtpServer = "smtp." + name + ".org";
    row.smtpPort = smtpPort;
    row.smtpType = "Simple Login";
    row.smtpAccount = name + "-smtp";
    row.smtpPassword = smtpPassword;
    return row;
}

using SetupDialog = MailFixture;

TEST_F(SetupDialog, LeavingThePopServerBoxFillsAnEmptySmtpServerBox) {
    const struct {
        QString smtpBefore;
        QString pop;
        QString smtpAfter;
    } cases[] = {
        {"", "pop3.example.org", "smtp3.example.org"},
        {"", "mypop", "mysmtp"},
        {"", "pop.pop.org", "smtp.pop.org"},
        {"", "POP.example.org", ""},
        {"", "mail.example.org", ""},
        {"keep.example.org", "pop.example.org", "keep.example.org"},
        {" ", "pop.example.org", " "},
    };
    startApp();
    showSetup();
    for (const auto& c : cases) {
        EMailSet1->AddBtn->click();
        type(EMailSet1->SMTPServer, c.smtpBefore);
        type(EMailSet1->POPServer, c.pop);
        EXPECT_EQ(EMailSet1->SMTPServer->text(), c.smtpAfter) << c.pop.toStdString();
        EXPECT_EQ(app->mailAccounts().table().field("SMTPServer").toString(), c.smtpAfter)
            << "the derived server is in the row";
    }
}

TEST_F(SetupDialog, PasswordAndUserNameBoxesCopyOnlyIntoEmptyOrFromFilledBoxes) {
    startApp();
    showSetup();
    EMailSet1->AddBtn->click();
    type(EMailSet1->POPPassword, "first");
    EXPECT_EQ(EMailSet1->SMTPPassword->text(), "first");
    type(EMailSet1->POPPassword, "second");
    EXPECT_EQ(EMailSet1->SMTPPassword->text(), "first");

    type(EMailSet1->Email, "   ");
    EMailSet1->EMailBtn->click();
    EXPECT_EQ(EMailSet1->POPAccount->text(), "");
    type(EMailSet1->Email, " ann@x.org");
    EMailSet1->EMailBtn->click();
    EXPECT_EQ(EMailSet1->POPAccount->text(), " ann@x.org");
    EXPECT_EQ(EMailSet1->SMTPAccount->text(), " ann@x.org");
}

TEST_F(SetupDialog, OnlyAClickOnTheTickChangesThePorts) {
    writeAccounts({account("alpha", 995, 587, "a1", "a2"), account("beta", 110, 25, "b1", "b2")});
    startApp();
    showSetup();
    EXPECT_TRUE(EMailSet1->CHKSECURE->isChecked());
    EXPECT_EQ(EMailSet1->SMTPPort->text(), "587");
    EMailSet1->NextBtn->click();
    EXPECT_FALSE(EMailSet1->CHKSECURE->isChecked());
    EMailSet1->PriorBtn->click();
    EXPECT_TRUE(EMailSet1->CHKSECURE->isChecked());
    EXPECT_EQ(EMailSet1->SMTPPort->text(), "587");
    EMailSet1->CancelBtn->click();
    EXPECT_EQ(storedAccounts().at(0).smtpPort, 587);

    showSetup();
    EMailSet1->CHKSECURE->click();  // untick
    EXPECT_EQ(EMailSet1->POPPort->text(), "110");
    EXPECT_EQ(EMailSet1->SMTPPort->text(), "25");
    EMailSet1->CHKSECURE->click();  // tick
    EXPECT_EQ(EMailSet1->POPPort->text(), "995");
    EXPECT_EQ(EMailSet1->SMTPPort->text(), "465");
    EMailSet1->SaveBtn->click();
    EXPECT_EQ(storedAccounts().at(0).smtpPort, 465);
}

TEST_F(SetupDialog, AnEmptyTableOpensWithoutARowAndAddStartsOneWithDefaults) {
    startApp();
    showSetup();
    EMailSet1->SaveBtn->click();
    EMailSet1->DeleteBtn->click();
    EMailSet1->CancelBtn->click();
    EXPECT_TRUE(storedAccounts().isEmpty());
    EXPECT_TRUE(dialogs.errors.isEmpty());

    showSetup();
    EMailSet1->AddBtn->click();
    EXPECT_EQ(EMailSet1->POPPort->text(), "110");
    EXPECT_EQ(EMailSet1->SMTPPort->text(), "25");
    EXPECT_EQ(EMailSet1->cboAuthType->currentText(), "Simple Login");
    EXPECT_FALSE(EMailSet1->CHKSECURE->isChecked());
    EMailSet1->CancelBtn->click();

    showSetup();
    EMailSet1->CHKSECURE->click();  // the tick starts the first row itself
    EXPECT_TRUE(EMailSet1->CHKSECURE->isChecked());
    EXPECT_EQ(EMailSet1->POPPort->text(), "995");
    EXPECT_EQ(EMailSet1->SMTPPort->text(), "465");
}

TEST_F(SetupDialog, SaveStoresPasswordsScrambledAndShowsThemPlainAfterARestart) {
    startApp();
    showSetup();
    EMailSet1->AddBtn->click();
    type(EMailSet1->AccountName, "home");
    type(EMailSet1->POPServer, "pop.home.org");
    type(EMailSet1->POPAccount, "ann");
    type(EMailSet1->POPPassword, "Sunny-Day42");
    type(EMailSet1->SMTPPassword, "Other(Pass)7");
    EMailSet1->SaveBtn->click();
    EXPECT_EQ(currentAccount().POP_PASSWORD, "Sunny-Day42");
    EMailSet1->CHKSECURE->click();
    EMailSet1->SaveBtn->click();  // a second Save starts the edit itself
    EMailSet1->AddBtn->click();
    type(EMailSet1->AccountName, "work");
    type(EMailSet1->POPPassword, "w0rk!");
    EMailSet1->SaveBtn->click();
    EMailSet1->OKBtn->click();  // fails validation: the dialog stays
    EXPECT_TRUE(EMailSet1->isVisible());
    EMailSet1->CancelBtn->click();
    stopApp();

    const QByteArray bytes = fileBytes("EMailCfg.cds");
    for (const char* plain : {"Sunny-Day42", "Other(Pass)7", "w0rk!"})
        EXPECT_FALSE(bytes.contains(plain)) << plain;
    EXPECT_EQ(QFile::permissions(dataPath("EMailCfg.cds")) & 0077, 0);
    const QList<AccountRow> rows = storedAccounts();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].popPassword, scramblePassword("Sunny-Day42"));
    EXPECT_EQ(rows[0].smtpPassword, scramblePassword("Other(Pass)7"));
    EXPECT_EQ(rows[0].popPort, 995);
    EXPECT_EQ(rows[0].smtpPort, 465);
    EXPECT_EQ(rows[1].accountName, "work");

    startApp();
    showSetup();
    EXPECT_EQ(EMailSet1->AccountName->text(), "home");
    EXPECT_EQ(EMailSet1->POPAccount->text(), "ann");
    EXPECT_EQ(EMailSet1->POPPassword->text(), "Sunny-Day42");
    EXPECT_EQ(EMailSet1->SMTPPassword->text(), "Other(Pass)7");
    EXPECT_TRUE(EMailSet1->CHKSECURE->isChecked());
    EMailSet1->NextBtn->click();
    EXPECT_EQ(EMailSet1->POPPassword->text(), "w0rk!");
    EXPECT_EQ(EMailSet1->SMTPPassword->text(), "w0rk!");
}

TEST_F(SetupDialog, TypingReachesTheRowEveryTimeTheDialogIsShown) {
    writeAccounts({account("alpha", 110, 25, "a", "b")});
    startApp();
    // Closing by Cancel or OK, and storing a received account while closed, each close the
    // table; the next showing must still take what is typed.
    const std::function<void()> closings[] = {
        [] { EMailSet1->CancelBtn->click(); }, [] { EMailSet1->OKBtn->click(); },
        [this] {
            EMailSet1->CancelBtn->click();
            app->mailAccounts().open();
            app->mailAccounts().storeReceived(
                AccountRecord{{"beta", "", "", "", "", "", "", "", "", "", ""}});
            app->mailAccounts().close();
        }};
    int round = 0;
    for (const auto& close : closings) {
        showSetup();
        close();
        ASSERT_FALSE(EMailSet1->isVisible());
        showSetup();
        const QString server = QString("pop%1.alpha.org").arg(++round);
        type(EMailSet1->POPServer, server);
        EMailSet1->SaveBtn->click();
        EXPECT_EQ(EMailSet1->POPServer->text(), server);
        EMailSet1->CancelBtn->click();
        EXPECT_EQ(storedAccounts().at(0).popServer, server) << round;
    }
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(SetupDialog, EachAccountKeepsItsOwnCredentialsWhateverIsCurrent) {
    writeAccounts({account("alpha", 110, 25, "alpha-pw", "alpha-smtp"),
                   account("beta", 110, 25, "beta-pw", "beta-smtp")});
    startApp();
    currentAccount().POP_PASSWORD = "beta-pw";
    currentAccount().SMTP_PASSWORD = "beta-smtp";
    currentAccount().POP_ACCOUNT = "beta-pop";
    showSetup();
    EXPECT_EQ(EMailSet1->POPAccount->text(), "alpha-pop");
    EXPECT_EQ(EMailSet1->POPPassword->text(), "alpha-pw");
    type(EMailSet1->POPServer, "pop2.alpha.org");
    EMailSet1->NextBtn->click();  // posts the changed row without Save
    EMailSet1->PriorBtn->click();
    type(EMailSet1->SMTPPassword, "   ");
    EMailSet1->SaveBtn->click();  // a blank box keeps the stored password
    EMailSet1->CancelBtn->click();

    const QList<AccountRow> rows = storedAccounts();
    EXPECT_EQ(rows[0].popServer, "pop2.alpha.org");
    EXPECT_EQ(rows[0].popPassword, scramblePassword("alpha-pw"));
    EXPECT_EQ(rows[0].smtpPassword, scramblePassword("alpha-smtp"));
    EXPECT_EQ(rows[1].popPassword, scramblePassword("beta-pw"));
    EXPECT_EQ(rows[1].smtpPassword, scramblePassword("beta-smtp"));
}

TEST_F(SetupDialog, SaveRefusesAPasswordThatCannotBeStoredWhole) {
    writeAccounts({account("alpha", 110, 25, "alpha-pw", "alpha-smtp")});
    startApp();
    currentAccount().POP_PASSWORD = "current";
    const struct {
        QLineEdit* (*box)();
        QString password;
        QString named;
    } cases[] = {
        {[] { return EMailSet1->POPPassword; }, QString(21, 'x'), "POP 3 Password"},
        {[] { return EMailSet1->SMTPPassword; }, "pässword", "SMTP Password"},
    };
    for (const auto& c : cases) {
        showSetup();
        type(c.box(), c.password);
        EMailSet1->SaveBtn->click();
        ASSERT_EQ(dialogs.errors.size(), 1);
        EXPECT_TRUE(dialogs.errors.takeFirst().contains(c.named));
        EMailSet1->CancelBtn->click();
        EXPECT_EQ(storedAccounts().at(0).popPassword, scramblePassword("alpha-pw"));
        EXPECT_EQ(storedAccounts().at(0).smtpPassword, scramblePassword("alpha-smtp"));
        EXPECT_EQ(currentAccount().POP_PASSWORD, "current");
    }
}

TEST_F(SetupDialog, PortsAreNumbersFromOneTo65535) {
    writeAccounts({account("alpha", 110, 25, "a", "b")});
    startApp();
    showSetup();
    for (const QString bad : {"abc", "0", "65536", ""}) {
        type(EMailSet1->POPPort, bad);
        ASSERT_EQ(dialogs.errors.size(), 1) << bad.toStdString();
        EXPECT_TRUE(dialogs.errors.takeFirst().startsWith("Port"));
        EXPECT_EQ(EMailSet1->POPPort->text(), "110");
    }
    type(EMailSet1->POPPort, "40000");
    type(EMailSet1->SMTPPort, "587");
    EMailSet1->SaveBtn->click();
    EXPECT_EQ(storedAccounts().at(0).popPort, 40000);
    EXPECT_EQ(storedAccounts().at(0).smtpPort, 587);
}

TEST_F(SetupDialog, OkTestsOnlyTheActiveTabAndMakesTheBoxesCurrent) {
    startApp();
    showSetup();
    EMailSet1->AddBtn->click();
    type(EMailSet1->AccountName, "home");
    EMailSet1->OKBtn->click();
    EXPECT_TRUE(EMailSet1->isVisible());
    EXPECT_TRUE(EMailSet1->POPServer->hasFocus());

    EMailSet1->TabControl1->setCurrentWidget(EMailSet1->TabItem2);
    type(EMailSet1->SMTPServer, "smtp.home.org");
    type(EMailSet1->SMTPAccount, "ann");
    type(EMailSet1->SMTPPassword, "pw");
    EMailSet1->cboAuthType->setCurrentIndex(0);
    EMailSet1->OKBtn->click();
    EXPECT_FALSE(EMailSet1->isVisible());
    const CurrentAccount& current = currentAccount();
    EXPECT_EQ(current.SMTP_SERVER, "smtp.home.org");
    EXPECT_EQ(current.SMTP_PORT, 25);
    EXPECT_EQ(current.POP_PORT, 110);
    EXPECT_EQ(current.SMTP_PASSWORD, "pw");
    EXPECT_EQ(current.SMTP_AUTHTYPE, 0);
    EXPECT_TRUE(storedAccounts().isEmpty()) << "OK writes nothing";
}

TEST_F(SetupDialog, AReceivedAccountIsStoredWithThePasswordsItCarries) {
    writeAccounts({account("alpha", 110, 25, "alpha-pw", "alpha-smtp")});
    startApp();
    const QString scrambled = scramblePassword("new-pw");
    mail::MailAccounts& accounts = app->mailAccounts();
    accounts.open();
    const QString name = accounts.storeReceived(
        AccountRecord{{" alpha ", "", "995", "", scrambled, "", "", "", "", "", ""}});
    EXPECT_EQ(name, "alpha");
    const AccountRow row = storedAccounts().at(0);
    EXPECT_EQ(row.popPort, 995);
    EXPECT_EQ(row.popPassword, scrambled);
    EXPECT_EQ(row.smtpPassword, scramblePassword("alpha-smtp"));
    EXPECT_EQ(row.popServer, "pop.alpha.org");
}

}  // namespace
}  // namespace quillon::testing
