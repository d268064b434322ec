// The EMail Setup dialog over real EMailCfg.cds files.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>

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
    // Each case holds the SMTP box before, the POP server typed, and the SMTP box expected once
    // the POP box is left. Per the cases, a leading lowercase pop is replaced by smtp:
    // pop3.example.org gives smtp3.example.org, and pop.pop.org changes only its first part. An
    // uppercase POP or another name derives nothing, and an SMTP box holding anything, even one
    // space, is kept.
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
        // Each case adds a fresh row, so a box filled by an earlier case does not decide the next
        // one.
        setup().button("AddBtn")->click();
        type(setup().box("SMTPServer"), c.smtpBefore);
        type(setup().box("POPServer"), c.pop);
        EXPECT_EQ(setup().box("SMTPServer")->text(), c.smtpAfter) << c.pop.toStdString();
        // Also reads the table's current field, so the derived server must reach the row and not
        // only the box.
        EXPECT_EQ(app->mailAccounts().table().field("SMTPServer").toString(), c.smtpAfter)
            << "the derived server is in the row";
    }
}

TEST_F(SetupDialog, PasswordAndUserNameBoxesCopyOnlyIntoEmptyOrFromFilledBoxes) {
    startApp();
    showSetup();
    setup().button("AddBtn")->click();
    // The first POP password is copied into the empty SMTP password box. The second is not,
    // because that box is now filled.
    type(setup().box("POPPassword"), "first");
    EXPECT_EQ(setup().box("SMTPPassword")->text(), "first");
    type(setup().box("POPPassword"), "second");
    EXPECT_EQ(setup().box("SMTPPassword")->text(), "first");

    // A blank address copies nothing into the account box. A filled one is copied as typed,
    // leading space kept, into both account boxes.
    type(setup().box("Email"), "   ");
    setup().button("EMailBtn")->click();
    EXPECT_EQ(setup().box("POPAccount")->text(), "");
    type(setup().box("Email"), " ann@x.org");
    setup().button("EMailBtn")->click();
    EXPECT_EQ(setup().box("POPAccount")->text(), " ann@x.org");
    EXPECT_EQ(setup().box("SMTPAccount")->text(), " ann@x.org");
}

TEST_F(SetupDialog, OnlyAClickOnTheTickChangesThePorts) {
    // alpha uses the secure ports 995/587 and beta the plain ports 110/25.
    writeAccounts({account("alpha", 995, 587, "a1", "a2"), account("beta", 110, 25, "b1", "b2")});
    startApp();
    showSetup();
    // The tick follows the shown row when the dialog opens and on Next and Prior, but moving rows
    // leaves the port boxes alone: 587 stays rather than becoming 465.
    EXPECT_TRUE(setup().secureCheck()->isChecked());
    EXPECT_EQ(setup().box("SMTPPort")->text(), "587");
    setup().button("NextBtn")->click();
    EXPECT_FALSE(setup().secureCheck()->isChecked());
    setup().button("PriorBtn")->click();
    EXPECT_TRUE(setup().secureCheck()->isChecked());
    EXPECT_EQ(setup().box("SMTPPort")->text(), "587");
    // Cancel after moving between rows leaves the stored SMTP port at 587.
    setup().button("CancelBtn")->click();
    EXPECT_EQ(storedAccounts().at(0).smtpPort, 587);

    showSetup();
    // Only clicking the tick rewrites both ports. Unticked gives 110/25 and ticked gives 995/465,
    // which replaces the stored 587 once Save writes it.
    setup().secureCheck()->click();  // untick
    EXPECT_EQ(setup().box("POPPort")->text(), "110");
    EXPECT_EQ(setup().box("SMTPPort")->text(), "25");
    setup().secureCheck()->click();  // tick
    EXPECT_EQ(setup().box("POPPort")->text(), "995");
    EXPECT_EQ(setup().box("SMTPPort")->text(), "465");
    setup().button("SaveBtn")->click();
    EXPECT_EQ(storedAccounts().at(0).smtpPort, 465);
}

TEST_F(SetupDialog, AnEmptyTableOpensWithoutARowAndAddStartsOneWithDefaults) {
    startApp();
    showSetup();
    // On an empty table Save and Delete have nothing to act on. They raise no error, and Cancel
    // leaves the file without rows.
    setup().button("SaveBtn")->click();
    setup().button("DeleteBtn")->click();
    setup().button("CancelBtn")->click();
    EXPECT_TRUE(storedAccounts().isEmpty());
    EXPECT_TRUE(dialogs.errors.isEmpty());

    showSetup();
    // Add fills the new row with the plain defaults 110, 25 and Simple Login, unticked.
    setup().button("AddBtn")->click();
    EXPECT_EQ(setup().box("POPPort")->text(), "110");
    EXPECT_EQ(setup().box("SMTPPort")->text(), "25");
    EXPECT_EQ(setup().loginKindBox()->currentText(), "Simple Login");
    EXPECT_FALSE(setup().secureCheck()->isChecked());
    setup().button("CancelBtn")->click();

    showSetup();
    // On an empty table, clicking the tick first creates a row and then applies the secure ports
    // to it.
    setup().secureCheck()->click();  // the tick starts the first row itself
    EXPECT_TRUE(setup().secureCheck()->isChecked());
    EXPECT_EQ(setup().box("POPPort")->text(), "995");
    EXPECT_EQ(setup().box("SMTPPort")->text(), "465");
}

TEST_F(SetupDialog, SaveStoresPasswordsScrambledAndShowsThemPlainAfterARestart) {
    startApp();
    showSetup();
    setup().button("AddBtn")->click();
    type(setup().box("AccountName"), "home");
    type(setup().box("POPServer"), "pop.home.org");
    type(setup().box("POPAccount"), "ann");
    type(setup().box("POPPassword"), "Sunny-Day42");
    type(setup().box("SMTPPassword"), "Other(Pass)7");
    setup().button("SaveBtn")->click();
    // Save also makes the saved row current, with its password in plain form.
    EXPECT_EQ(currentAccount().popPassword, "Sunny-Day42");
    setup().secureCheck()->click();
    setup().button("SaveBtn")->click();  // a second Save starts the edit itself
    setup().button("AddBtn")->click();
    type(setup().box("AccountName"), "work");
    // work gets only a POP password. Typed into the empty SMTP box's pair, it is copied there too,
    // which is why both boxes show w0rk! after the restart.
    type(setup().box("POPPassword"), "w0rk!");
    setup().button("SaveBtn")->click();
    // The rows are already saved before OK, so Cancel after the failed OK still leaves two rows in
    // the file.
    setup().button("OKBtn")->click();  // fails validation: the dialog stays
    EXPECT_TRUE(setup().isShown());
    setup().button("CancelBtn")->click();
    // Stops the program so the file is final before its bytes are read.
    stopApp();

    const QByteArray bytes = fileBytes("EMailCfg.cds");
    // No plain password appears anywhere in the stored bytes.
    for (const char* plain : {"Sunny-Day42", "Other(Pass)7", "w0rk!"})
        EXPECT_FALSE(bytes.contains(plain)) << plain;
    // The mask 0077 takes the group and other permission bits; all of them must be clear.
    EXPECT_EQ(QFile::permissions(dataPath("EMailCfg.cds")) & 0077, 0);
    // storedAccounts returns the raw fields, so the passwords are compared with their scrambled
    // forms, and the ports show the second Save stored 995/465.
    const QList<AccountRow> rows = storedAccounts();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].popPassword, scramblePassword("Sunny-Day42"));
    EXPECT_EQ(rows[0].smtpPassword, scramblePassword("Other(Pass)7"));
    EXPECT_EQ(rows[0].popPort, 995);
    EXPECT_EQ(rows[0].smtpPort, 465);
    EXPECT_EQ(rows[1].accountName, "work");

    // After a restart the dialog shows the first row again, with its passwords unscrambled and its
    // tick set.
    startApp();
    showSetup();
    EXPECT_EQ(setup().box("AccountName")->text(), "home");
    EXPECT_EQ(setup().box("POPAccount")->text(), "ann");
    EXPECT_EQ(setup().box("POPPassword")->text(), "Sunny-Day42");
    EXPECT_EQ(setup().box("SMTPPassword")->text(), "Other(Pass)7");
    EXPECT_TRUE(setup().secureCheck()->isChecked());
    setup().button("NextBtn")->click();
    EXPECT_EQ(setup().box("POPPassword")->text(), "w0rk!");
    EXPECT_EQ(setup().box("SMTPPassword")->text(), "w0rk!");
}

TEST_F(SetupDialog, TypingReachesTheRowEveryTimeTheDialogIsShown) {
    writeAccounts({account("alpha", 110, 25, "a", "b")});
    startApp();
    // Closing by Cancel or OK, and storing a received account while closed, each close the
    // table; the next showing must still take what is typed.
    const std::function<void()> closings[] = {
        [this] { setup().button("CancelBtn")->click(); },
        [this] { setup().button("OKBtn")->click(); },
        [this] {
            setup().button("CancelBtn")->click();
            app->mailAccounts().open();
            // Stores a received account while the dialog is closed. The record's eleven fields
            // hold only the name beta.
            app->mailAccounts().storeReceived(
                AccountRecord{{"beta", "", "", "", "", "", "", "", "", "", ""}});
            // Closes the table again, so the next showing must open it itself.
            app->mailAccounts().close();
        }};
    int round = 0;
    for (const auto& close : closings) {
        showSetup();
        close();
        ASSERT_FALSE(setup().isShown());
        showSetup();
        // Each round types its own server (pop1.alpha.org, pop2.alpha.org, pop3.alpha.org), so a
        // value stored in an earlier round cannot pass.
        const QString server = QString("pop%1.alpha.org").arg(++round);
        type(setup().box("POPServer"), server);
        setup().button("SaveBtn")->click();
        EXPECT_EQ(setup().box("POPServer")->text(), server);
        setup().button("CancelBtn")->click();
        // Reads the file after Cancel, so the round's server must have reached the disk.
        EXPECT_EQ(storedAccounts().at(0).popServer, server) << round;
    }
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(SetupDialog, EachAccountKeepsItsOwnCredentialsWhateverIsCurrent) {
    writeAccounts({account("alpha", 110, 25, "alpha-pw", "alpha-smtp"),
                   account("beta", 110, 25, "beta-pw", "beta-smtp")});
    startApp();
    // The current account holds beta's credentials. The dialog must still show and store alpha's
    // own values, not the current ones.
    currentAccount().popPassword = "beta-pw";
    currentAccount().smtpPassword = "beta-smtp";
    currentAccount().popAccount = "beta-pop";
    showSetup();
    EXPECT_EQ(setup().box("POPAccount")->text(), "alpha-pop");
    EXPECT_EQ(setup().box("POPPassword")->text(), "alpha-pw");
    type(setup().box("POPServer"), "pop2.alpha.org");
    setup().button("NextBtn")->click();  // posts the changed row without Save
    setup().button("PriorBtn")->click();
    // Three spaces count as blank, so the stored alpha-smtp is kept rather than replaced.
    type(setup().box("SMTPPassword"), "   ");
    setup().button("SaveBtn")->click();  // a blank box keeps the stored password
    setup().button("CancelBtn")->click();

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
    // This value shows that a refused Save leaves the current account alone.
    currentAccount().popPassword = "current";
    // Per the cases, 21 characters are refused for the POP password and a non-ASCII character for
    // the SMTP password. Each is refused with one error that names the field.
    const struct {
        QString box;
        QString password;
        QString named;
    } cases[] = {
        {"POPPassword", QString(21, 'x'), "POP 3 Password"},
        {"SMTPPassword", "pässword", "SMTP Password"},
    };
    for (const auto& c : cases) {
        showSetup();
        type(setup().box(c.box), c.password);
        setup().button("SaveBtn")->click();
        ASSERT_EQ(dialogs.errors.size(), 1);
        EXPECT_TRUE(dialogs.errors.takeFirst().contains(c.named));
        // After Cancel the file keeps both original scrambled passwords, and the current account
        // is untouched.
        setup().button("CancelBtn")->click();
        EXPECT_EQ(storedAccounts().at(0).popPassword, scramblePassword("alpha-pw"));
        EXPECT_EQ(storedAccounts().at(0).smtpPassword, scramblePassword("alpha-smtp"));
        EXPECT_EQ(currentAccount().popPassword, "current");
    }
}

TEST_F(SetupDialog, PortsAreNumbersFromOneTo65535) {
    writeAccounts({account("alpha", 110, 25, "a", "b")});
    startApp();
    showSetup();
    // Letters, 0, 65536 and an empty box are each refused once the box's editing ends. Each gives
    // one error starting with Port and puts the box back to the stored 110.
    for (const QString bad : {"abc", "0", "65536", ""}) {
        type(setup().box("POPPort"), bad);
        ASSERT_EQ(dialogs.errors.size(), 1) << bad.toStdString();
        EXPECT_TRUE(dialogs.errors.takeFirst().startsWith("Port"));
        EXPECT_EQ(setup().box("POPPort")->text(), "110");
    }
    // Values inside 1 to 65535, such as 40000 and 587, are accepted and stored on Save.
    type(setup().box("POPPort"), "40000");
    type(setup().box("SMTPPort"), "587");
    setup().button("SaveBtn")->click();
    EXPECT_EQ(storedAccounts().at(0).popPort, 40000);
    EXPECT_EQ(storedAccounts().at(0).smtpPort, 587);
}

TEST_F(SetupDialog, OkTestsOnlyTheActiveTabAndMakesTheBoxesCurrent) {
    startApp();
    showSetup();
    setup().button("AddBtn")->click();
    type(setup().box("AccountName"), "home");
    // With only a name filled, OK on the first tab fails, keeps the dialog shown and focuses the
    // POP server box.
    setup().button("OKBtn")->click();
    EXPECT_TRUE(setup().isShown());
    EXPECT_TRUE(setup().box("POPServer")->hasFocus());

    // On the second tab OK checks only that tab's boxes, so the empty POP server no longer stops
    // it.
    setup().tabs()->setCurrentWidget(setup().find("TabItem2"));
    type(setup().box("SMTPServer"), "smtp.home.org");
    type(setup().box("SMTPAccount"), "ann");
    type(setup().box("SMTPPassword"), "pw");
    // Index 0 of the login kind box shows up as smtpLoginKind 0 in the current account.
    setup().loginKindBox()->setCurrentIndex(0);
    setup().button("OKBtn")->click();
    EXPECT_FALSE(setup().isShown());
    // OK copies the boxes into the current account, including the defaults 25 and 110 from Add,
    // but stores no row.
    const CurrentAccount& current = currentAccount();
    EXPECT_EQ(current.smtpServer, "smtp.home.org");
    EXPECT_EQ(current.smtpPort, 25);
    EXPECT_EQ(current.popPort, 110);
    EXPECT_EQ(current.smtpPassword, "pw");
    EXPECT_EQ(current.smtpLoginKind, 0);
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
    // The fields given replace the stored ones. Empty fields keep the stored values, such as the
    // SMTP password and the POP server.
    const AccountRow row = storedAccounts().at(0);
    EXPECT_EQ(row.popPort, 995);
    EXPECT_EQ(row.popPassword, scrambled);
    EXPECT_EQ(row.smtpPassword, scramblePassword("alpha-smtp"));
    EXPECT_EQ(row.popServer, "pop.alpha.org");
}

}  // namespace
}  // namespace quillon::testing
