// The mail window: its compose and send states, its account list and what its sends put on
// the wire of a real SMTP server.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include "app/forms.h"
#include "mail/account_current.h"
#include "mail/address_book.h"
#include "mainwindow/main_window.h"
#include "options/options_dialog.h"
#include "passwords/scrambling.h"
#include "settings/settings_store.h"
#include "tables/schemas.h"
#include "tests/mailsend/mime_reader.h"
#include "tests/mailsend/smtp_test_server.h"
#include "tests/support/app_fixture.h"

namespace quillon::mail {
namespace {

using testing::readMessage;
using testing::SmtpTestServer;

QString uniqueSender() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces) + "@sender.test";
}

class MailWindowTest : public testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        currentAccount() = CurrentAccount{};
        startApp();
        window = EMail1;
        window->show();
        QApplication::processEvents();
    }

    // Sends go to the test server: `port` is what the account says, `serverPort` where the
    // test server listens for it.
    void useTestServer(int port, int serverPort, const QString& password = "alicepw") {
        ASSERT_TRUE(SmtpTestServer::available()) << SmtpTestServer::missingHint().toStdString();
        qputenv("QUILLON_CA_FILE", SmtpTestServer::caFile().toLocal8Bit());
        currentAccount() = {"", 0, "", "", "localhost", port, "alice", password, 1};
        const QString route = QString("localhost:%1:127.0.0.1:%2").arg(port).arg(serverPort);
        window->Transport = [route](const SendOrder& order) {
            SendOrder routed = order;
            routed.server.connectTo = {route};
            return sendOverSmtp(routed);
        };
    }

    // A send runs on the mail worker: this waits until it ended.
    void pressSend() {
        window->SendBtnClick();
        settle();
    }
    void settle() {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !window->busy(); }, 20000));
    }

    void compose(const QString& to, const QString& cc, const QString& subject,
                 const QString& text) {
        if (window->EMAIL_MODE != "N") pressSend();
        window->Edit1->setText(sender);
        window->Edit2->setText(to);
        window->Edit3->setText(cc);
        window->Edit4->setText(subject);
        window->Memo1->setPlainText(text);
    }

    QString writeFile(const QString& name, const QByteArray& bytes) {
        QFile file(dataPath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // What the window shows: state, kind, caption, state text, boxes and list.
    QStringList shown() const {
        QStringList items;
        for (int row = 0; row < window->ListBox1->count(); ++row)
            items << window->ListBox1->item(row)->text();
        return {window->EMAIL_MODE,     window->REPLYFORWRD_FLG, window->SendBtn->text(),
                window->Label9->text(), window->Edit1->text(),   window->Edit2->text(),
                window->Edit3->text(),  window->Edit4->text(),   window->Memo1->toPlainText(),
                items.join("|"),        window->Label1->text()};
    }

    void TearDown() override {
        qunsetenv("QUILLON_CA_FILE");
        stopApp();
        AppFixture::TearDown();
    }

    MailWindow* window = nullptr;
    const QString sender = uniqueSender();
};

TEST_F(MailWindowTest, StatesCaptionsAndTextsStepByStep) {
    QStringList failures;  // the transport fails while this holds a text
    int sends = 0;
    window->Transport = [&](const SendOrder&) {
        ++sends;
        return failures.isEmpty() ? QString() : failures.takeFirst();
    };
    window->Msg = {"them@example.test", "me@example.test", "Re", "their text"};
    struct Step {
        const char* what;
        std::function<void()> act;
        QString mode, kind, caption, label;
    };
    const auto send = [&] { pressSend(); };
    const auto failingSend = [&] {
        failures = {"550 refused"};
        pressSend();
    };
    const auto reply = [&] { window->ReplyBtnClick(); };
    const auto forward = [&] { window->ForwardBtnClick(); };
    const Step steps[] = {
        {"created", [] {}, "R", "", "New", "."},
        {"New", send, "N", "", "Send", " - Compose New - "},
        {"Forward while composing", forward, "N", "", "Send", " - Compose New - "},
        {"Send", send, "S", "", "Send", " - New Message Sent - "},
        {"Forward while sent", forward, "S", "", "Send", " - New Message Sent - "},
        {"back to receiving", send, "R", "", "New", " - Receive Mode - "},
        {"Reply", reply, "N", "R", "Send", " - Compose Reply - "},
        {"failed send", failingSend, "N", "R", "Send", " - Compose Reply - "},
        {"Send the reply", send, "R", "R", "Send", " - Reply Message Sent - "},
        {"Forward", forward, "N", "F", "Send", " - Forward Message - "},
        {"Reply while composing", reply, "N", "F", "Send", " - Forward Message - "},
        {"Send the forward", send, "R", "F", "Send", " - Forward Message Sent - "},
        {"Send after a forward starts anew", send, "N", "", "Send", " - Compose New - "},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(window->EMAIL_MODE, step.mode);
        EXPECT_EQ(window->REPLYFORWRD_FLG, step.kind);
        EXPECT_EQ(window->SendBtn->text(), step.caption);
        EXPECT_EQ(window->Label9->text(), step.label);
        EXPECT_FALSE(window->busy());
    }
    EXPECT_EQ(sends, 4);
    EXPECT_EQ(dialogs.errors, QStringList{"550 refused"});
    EXPECT_FALSE(window->Label10->text().isEmpty());
}

TEST_F(MailWindowTest, ReplySwapsAddressesAndForwardAddressesTheSender) {
    window->Transport = [](const SendOrder&) { return QString(); };
    window->Msg = {"them@example.test", "me@example.test", "Topic", "their text"};
    window->Edit4->setText("Topic");
    window->Memo1->setPlainText("old text");
    window->ReplyBtnClick();
    EXPECT_EQ(window->Edit1->text(), "me@example.test");
    EXPECT_EQ(window->Edit2->text(), "them@example.test");
    EXPECT_EQ(window->Edit4->text(), "Topic");
    EXPECT_EQ(window->Memo1->toPlainText(), "");
    pressSend();  // sent: back in receive mode
    window->Edit2->clear();
    window->Memo1->setPlainText("kept for the forward");
    window->ForwardBtnClick();
    EXPECT_EQ(window->Edit2->text(), "them@example.test");
    EXPECT_EQ(window->Memo1->toPlainText(), "kept for the forward");
}

TEST_F(MailWindowTest, ReplyAndForwardWithoutAMessageGoOutFromTheAccount) {
    useTestServer(25, SmtpTestServer::plainPort());
    app->settingsStore().useSenderAddress(sender);
    for (const auto command : {&MailWindow::ReplyBtnClick, &MailWindow::ForwardBtnClick}) {
        window->Edit1->setText("them@example.test");  // left by a message shown earlier
        window->Msg = {};
        (window->*command)();
        EXPECT_EQ(window->Edit1->text(), sender);
        window->Edit2->setText("friend@example.test");
        pressSend();
        ASSERT_EQ(window->EMAIL_MODE, "R");
    }
    const auto received = SmtpTestServer::receivedFrom(sender);
    ASSERT_EQ(received.size(), 2);
    for (const auto& mail : received) EXPECT_EQ(readMessage(mail.bytes).from, sender);
}

TEST_F(MailWindowTest, ContactsSelectAppendsToTheToBox) {
    window->Edit2->setText("b@y.org");
    window->ContactBtnClick();
    ASSERT_TRUE(EMailAddr1->isVisible());
    EMailAddr1->Edit2->setText("a@x.org");
    EMailAddr1->SelectBtn->click();
    EXPECT_EQ(window->Edit2->text(), "b@y.org;a@x.org");
    EXPECT_EQ(window->SELECT_EMAILADDR, "a@x.org");
    EXPECT_FALSE(EMailAddr1->isVisible());
}

TEST_F(MailWindowTest, DoubleClickOnTheZipBoxPicksAPathAndAppendsZip) {
    dialogs.fileChoices << "/tmp/pictures"
                        << "/tmp/pictures.zip"
                        << "";
    const QStringList expected = {"/tmp/pictures.zip", "/tmp/pictures.zip.zip",
                                  "/tmp/pictures.zip.zip"};
    for (const QString& box : expected) {
        QTest::mouseDClick(window->Edit5, Qt::LeftButton);
        EXPECT_EQ(window->Edit5->text(), box);
    }
}

TEST_F(MailWindowTest, SendsToTwoAndCopyOneWithTheMessageAsShown) {
    useTestServer(25, SmtpTestServer::plainPort());
    compose("one@example.test; \"Two, T\" <two@example.test>", "three@example.test",
            "Grüße aus Köln ✓", "Hallo,\nzweite Zeile äöü\n.\nEnde");
    pressSend();
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
    EXPECT_EQ(window->Label9->text(), " - New Message Sent - ");

    const auto received = SmtpTestServer::receivedFrom(sender);
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0].envelope.value("rcpt_tos").toVariant().toStringList(),
              (QStringList{"one@example.test", "two@example.test", "three@example.test"}));
    EXPECT_EQ(received[0].envelope.value("auth_user").toString(), "alice");
    const auto message = readMessage(received[0].bytes);
    EXPECT_EQ(message.from, sender);
    EXPECT_EQ(message.replyTo, sender);
    EXPECT_EQ(message.to, "one@example.test, \"Two, T\" <two@example.test>");
    EXPECT_EQ(message.cc, "three@example.test");
    EXPECT_EQ(message.subject, "Grüße aus Köln ✓");
    EXPECT_EQ(message.body.split("\r\n").join("\n"), "Hallo,\nzweite Zeile äöü\n.\nEnde");
    EXPECT_TRUE(message.attachments.isEmpty());
}

TEST_F(MailWindowTest, AttachmentsGoOutByteIdenticalLooseOrZipped) {
    useTestServer(465, SmtpTestServer::tlsPort());
    QByteArray picture(700000, Qt::Uninitialized);
    for (int i = 0; i < picture.size(); ++i) picture[i] = static_cast<char>((i * 7919) >> 3);
    const QString first = writeFile("photo one.jpg", picture);
    QDir().mkpath(dataPath("sub"));
    const QString second = writeFile("sub/notes.txt", "line one\nline two\n");
    compose("friend@example.test", {}, "pictures", "two files");
    dialogs.fileChoices << first << second;
    window->AttachBtnClick();
    window->AttachBtnClick();
    pressSend();

    pressSend();  // to receiving
    pressSend();  // a new message keeps the list
    window->Edit1->setText(sender);
    window->Edit2->setText("friend@example.test");
    window->CHKZIP->setChecked(true);
    window->Edit5->setText("both.zip");  // no folder: the data folder
    pressSend();
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();

    const auto received = SmtpTestServer::receivedFrom(sender);
    ASSERT_EQ(received.size(), 2);
    EXPECT_EQ(received[0].envelope.value("tls").toString(), "implicit");
    const auto loose = readMessage(received[0].bytes);
    ASSERT_EQ(loose.attachments.size(), 2);
    EXPECT_EQ(loose.attachments[0].fileName, "photo one.jpg");
    EXPECT_EQ(loose.attachments[0].content, picture);
    EXPECT_EQ(loose.attachments[1].fileName, "notes.txt");
    EXPECT_EQ(loose.attachments[1].content, "line one\nline two\n");

    const auto zipped = readMessage(received[1].bytes);
    ASSERT_EQ(zipped.attachments.size(), 1);
    EXPECT_EQ(zipped.attachments[0].fileName, "both.zip");
    ASSERT_TRUE(QFile::exists(dataPath("both.zip")));
    EXPECT_EQ(zipped.attachments[0].content, fileBytes("both.zip"));
    QProcess unzip;
    unzip.start("/usr/bin/python3", {"-c",
                                     "import sys, zipfile\n"
                                     "z = zipfile.ZipFile(sys.argv[1])\n"
                                     "print(z.namelist(), z.read('photo one.jpg') == "
                                     "open(sys.argv[2], 'rb').read())",
                                     dataPath("both.zip"), first});
    ASSERT_TRUE(unzip.waitForFinished());
    EXPECT_EQ(unzip.readAllStandardOutput(), "['photo one.jpg', 'notes.txt'] True\n");
}

TEST_F(MailWindowTest, ZipThatCannotBeWrittenSendsNothing) {
    useTestServer(25, SmtpTestServer::plainPort());
    const QString a = writeFile("a.txt", "a");
    QDir().mkpath(dataPath("other"));
    const QString sameName = writeFile("other/a.txt", "b");
    struct Case {
        const char* what;
        QStringList files;
        QString zipBox;
        bool errorBox;
    };
    const Case cases[] = {
        {"missing folder", {a}, dataPath("no such folder/x.zip"), false},
        {"empty zip box", {a}, "", false},
        {"two files of one name", {a, sameName}, "dup.zip", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window->ListBox1->clear();
        dialogs.errors.clear();
        compose("friend@example.test", {}, "zip", "text");
        for (const QString& file : c.files) window->addLocalAttachment(file);
        window->CHKZIP->setChecked(true);
        window->Edit5->setText(c.zipBox);
        const QStringList before = shown();
        pressSend();
        QStringList after = shown();
        EXPECT_EQ(after.takeLast(),
                  "Could Not Create Zip File - Invalid Folder Location - Double Click to Locate");
        EXPECT_EQ(after, before.mid(0, before.size() - 1));
        EXPECT_EQ(window->EMAIL_MODE, "N");
        EXPECT_EQ(QApplication::focusWidget(), window->Edit5);
        EXPECT_EQ(dialogs.errors.size(), c.errorBox ? 1 : 0);
        window->Label1->clear();
    }
    EXPECT_TRUE(SmtpTestServer::receivedFrom(sender).isEmpty());
    EXPECT_FALSE(QFile::exists(dataPath("dup.zip")));
}

TEST_F(MailWindowTest, SecondSendCarriesNothingOfTheFirst) {
    useTestServer(25, SmtpTestServer::plainPort());
    compose("friend@example.test", "copy@example.test", "first", "first text");
    window->addLocalAttachment(writeFile("first.bin", "first attachment"));
    pressSend();
    pressSend();
    compose("other@example.test", {}, "second", "second text");
    window->ListBox1->setCurrentRow(0);
    window->DellAttBtnClick();
    pressSend();
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();

    const auto received = SmtpTestServer::receivedFrom(sender);
    ASSERT_EQ(received.size(), 2);
    const auto first = readMessage(received[0].bytes);
    const auto second = readMessage(received[1].bytes);
    EXPECT_EQ(first.attachments.size(), 1);
    EXPECT_TRUE(second.attachments.isEmpty());
    EXPECT_EQ(second.cc, "");
    EXPECT_EQ(second.body.trimmed(), "second text");
    EXPECT_NE(first.messageId, second.messageId);
    EXPECT_EQ(received[1].envelope.value("rcpt_tos").toVariant().toStringList(),
              QStringList{"other@example.test"});
}

TEST_F(MailWindowTest, FailedSendLeavesEverythingAsItWas) {
    struct Case {
        const char* what;
        int serverPort;
        const char* password;
        const char* attachment;  // listed, but not there
        const char* inError;
    };
    const Case cases[] = {
        {"wrong password", SmtpTestServer::plainPort(), "wrong", nullptr, "535"},
        {"closed port", 48998, "alicepw", nullptr, "connect"},
        {"listed file gone", SmtpTestServer::plainPort(), "alicepw", "gone.txt", "gone.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useTestServer(25, c.serverPort, c.password);
        dialogs.errors.clear();
        compose("friend@example.test", "copy@example.test", "kept", "kept text");
        window->ListBox1->clear();
        window->addLocalAttachment(writeFile("kept.txt", "kept"));
        if (c.attachment) window->addLocalAttachment(dataPath(c.attachment));
        const QStringList before = shown();
        pressSend();
        EXPECT_EQ(shown(), before);
        ASSERT_EQ(dialogs.errors.size(), 1);
        EXPECT_TRUE(dialogs.errors[0].contains(c.inError, Qt::CaseInsensitive))
            << dialogs.errors[0].toStdString();
        EXPECT_FALSE(window->busy());
    }
    EXPECT_TRUE(SmtpTestServer::receivedFrom(sender).isEmpty());
}

TEST_F(MailWindowTest, ReceivedPartsTravelOnlyWithAForwardAndFromTheirOwnBytes) {
    useTestServer(25, SmtpTestServer::plainPort());
    writeFile("EMailCfg.cds", "the user's own account table");
    window->Msg = {"them@example.test", "me@example.test", "Fwd", "text"};
    window->addReceivedAttachment("EMailCfg.cds", "the received part's bytes");
    window->ForwardBtnClick();
    window->Edit1->setText(sender);
    pressSend();
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
    auto received = SmtpTestServer::receivedFrom(sender);
    ASSERT_EQ(received.size(), 1);
    auto parts = readMessage(received[0].bytes).attachments;
    ASSERT_EQ(parts.size(), 1);
    EXPECT_EQ(parts[0].fileName, "EMailCfg.cds");
    EXPECT_EQ(parts[0].content, "the received part's bytes");

    window->addLocalAttachment(writeFile("mine.txt", "mine"));
    window->ReplyBtnClick();  // in receive mode again: a reply drops received parts
    ASSERT_EQ(window->ListBox1->count(), 1);
    EXPECT_EQ(window->ListBox1->item(0)->text(), dataPath("mine.txt"));
}

// Accounts as the setup dialog stores them: the window makes the first one current on
// every showing.
class MailAccountsTest : public MailWindowTest {
protected:
    void SetUp() override {
        Table table(schemas::emailCfg());
        table.setFileName(QDir(dataFolder.path()).filePath("EMailCfg.cds"));
        table.createDataSet();
        const QList<QVariantList> rows = {
            {"Work", "pop.work", 110, "wk", "", "me@work.test", "smtp.work", 465, "None", "wk", ""},
            {"Home", "pop.home", 995, "hm", scramblePassword("homepw"), "me@home.test", "smtp.home",
             587, "Simple Login", "hm", scramblePassword("homesmtp")},
        };
        for (const QVariantList& row : rows) {
            table.append();
            for (int field = 0; field < row.size(); ++field) table.setField(field, row[field]);
            table.post();
        }
        table.saveToFile();
        table.close();
        MailWindowTest::SetUp();
    }
};

TEST_F(MailAccountsTest, FirstAccountByNameIsCurrentOnEveryShowing) {
    EXPECT_EQ(window->CMBACCOUNTS->count(), 2);
    EXPECT_EQ(window->CMBACCOUNTS->currentText(), "Home");
    EXPECT_EQ(window->Edit1->text(), "me@home.test");
    EXPECT_EQ(currentAccount().SMTP_PORT, 587);
    EXPECT_EQ(currentAccount().SMTP_PASSWORD, "homesmtp");
    EXPECT_EQ(currentAccount().SMTP_AUTHTYPE, 1);

    window->CMBACCOUNTS->setCurrentIndex(1);
    EXPECT_EQ(window->Edit1->text(), "me@work.test");
    EXPECT_EQ(currentAccount().SMTP_SERVER, "smtp.work");
    EXPECT_EQ(currentAccount().SMTP_AUTHTYPE, 0);
    EXPECT_EQ(currentAccount().SMTP_PASSWORD, "") << "Home's password never serves Work";
    EXPECT_EQ(currentAccount().POP_PASSWORD, "");

    window->close();
    window->show();
    QApplication::processEvents();
    EXPECT_EQ(window->Edit1->text(), "me@home.test");
    EXPECT_EQ(currentAccount().SMTP_PASSWORD, "homesmtp");
}

TEST_F(MailAccountsTest, AfterSetUpTheFirstAccountIsCurrentAgain) {
    window->CMBACCOUNTS->setCurrentIndex(1);
    QTimer::singleShot(0, [this] {
        currentAccount().SMTP_SERVER = "set in the dialog";
        app->settingsStore().useSenderAddress("dialog@x.test");
        EMailSet1->reject();
    });
    window->SetUpBtnClick();
    ASSERT_TRUE(QTest::qWaitFor([] { return !EMailSet1->isVisible(); }, 20000));
    QApplication::processEvents();
    EXPECT_EQ(window->CMBACCOUNTS->currentText(), "Home");
    EXPECT_EQ(currentAccount().SMTP_SERVER, "smtp.home");
    EXPECT_EQ(app->settingsStore().settings().senderAddress, "me@home.test");
    EXPECT_EQ(window->Edit1->text(), "me@home.test");
}

TEST_F(MailWindowTest, LongStateAndDateTextsNeitherWidenTheWindowNorGetCut) {
    const int width = window->width();
    window->Label9->setText(" - Forward Message Sent - ");
    window->Label10->setText("28 Sep 2026 23:59:59");
    window->Label1->setText(
        "Could Not Create Zip File - Invalid Folder Location - Double Click to Locate");
    QApplication::processEvents();
    EXPECT_EQ(window->width(), width);
    for (const QLabel* label : {window->Label9, window->Label10, window->Label1})
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
}

TEST_F(MailWindowTest, TabWalksTheMessageBoxesInOrderAndLeavesTheMessage) {
    window->activateWindow();
    window->Edit1->setFocus();
    const QWidget* expected[] = {window->Edit2, window->Edit3, window->Edit4, window->Memo1,
                                 window->ListBox1};
    for (const QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    EXPECT_EQ(window->Memo1->toPlainText(), "") << "Tab moves on instead of typing a tab";
}

TEST_F(MailWindowTest, TheBusyIndicatorMovesNothingWhenItShows) {
    QApplication::processEvents();
    const QRect compose = window->ComposePanel->geometry();
    window->setBusy(true);
    QApplication::processEvents();
    EXPECT_TRUE(window->AniIndicator1->isVisible());
    EXPECT_EQ(window->ComposePanel->geometry(), compose);
    window->setBusy(false);
    QApplication::processEvents();
    EXPECT_EQ(window->ComposePanel->geometry(), compose);
}

// The style's grid colours suit the style's own grid background; this window shows the plain
// one, whatever style row the options list has selected.
TEST_F(MailWindowTest, ReceivedMessagesAreReadableWhateverStyleRowIsSelected) {
    for (const int styleRow : {-1, 0, 15}) {
        app->optionsDialog().findChild<QListWidget*>("ListBox1")->setCurrentRow(styleRow);
        window->close();
        window->show();
        QApplication::processEvents();
        const QVariant chosen = window->StringGrid1Model->data(
            window->StringGrid1Model->index(0, 0), Qt::ForegroundRole);
        const QPalette palette = window->StringGrid1->palette();
        const QColor text =
            chosen.isValid() ? chosen.value<QColor>() : palette.color(QPalette::Text);
        EXPECT_NE(text.rgb(), palette.color(QPalette::Base).rgb()) << styleRow;
    }
}

TEST_F(MailWindowTest, ToBoxFilledFromTheOptions) {
    struct Case {
        bool on;
        QStringList stored;  // the ten recent recipients
        QString expected;
    };
    QStringList blanks(10);
    QStringList third = blanks, spaced = blanks;
    third[2] = "c@x.test";
    third[6] = "g@x.test";
    spaced[0] = " a@x.test ";
    for (const Case& c : {Case{true, third, "c@x.test;g@x.test"}, Case{true, spaced, " a@x.test "},
                          Case{true, blanks, ""}, Case{false, third, "typed@x.test"}}) {
        quillon::Settings settings = app->settingsStore().settings();
        for (int i = 0; i < 10; ++i) settings.recentRecipients[i] = c.stored[i];
        settings.autoFillRecipients = c.on;
        app->settingsStore().save(settings);
        window->close();
        window->Edit2->setText("typed@x.test");
        window->show();
        QApplication::processEvents();
        EXPECT_EQ(window->Edit2->text(), c.expected);
    }
}

}  // namespace
}  // namespace quillon::mail
