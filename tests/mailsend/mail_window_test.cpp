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

#include "app/windows.h"
#include "mail/account_current.h"
#include "mail/address_book.h"
#include "mainwindow/main_window.h"
#include "options/options_dialog.h"
#include "passwords/scrambling.h"
#include "settings/settings_store.h"
#include "tables/schemas.h"
#include "tests/mailsend/mime_reader.h"
#include "tests/mailsend/smtp_test_server.h"
#include "tests/support/accounts_dialog_driver.h"
#include "tests/support/address_book_driver.h"
#include "tests/support/app_fixture.h"
#include "tests/support/mail_window_driver.h"

namespace quillon::mail {
namespace {

using testing::readMessage;
using testing::SmtpTestServer;

// Turns the window's mode into text for shown(). The empty string is reached only for values
// outside the enum.
QString stateName(MailMode mode) {
    switch (mode) {
        case MailMode::Receive:
            return "receive";
        case MailMode::Compose:
            return "compose";
        case MailMode::Sent:
            return "sent";
    }
    return {};
}

// Turns the kind of composition into text for shown(), in the same way.
QString stateName(Composition kind) {
    switch (kind) {
        case Composition::New:
            return "new";
        case Composition::Reply:
            return "reply";
        case Composition::Forward:
            return "forward";
    }
    return {};
}

// Each fixture gets a fresh address, so receivedFrom counts only this test's messages on the
// shared server.
QString uniqueSender() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces) + "@sender.test";
}

// The app starts with an empty current account. Transports are set by each test, either a lambda
// or the routed one from useTestServer.
class MailWindowTest : public testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        currentAccount() = CurrentAccount{};
        startApp();
        mail = std::make_unique<testing::MailWindowDriver>(*app);
        mail->show();
        QApplication::processEvents();
    }

    // Sends go to the test server: `port` is what the account says, `serverPort` where the
    // test server listens for it.
    void useTestServer(int port, int serverPort, const QString& password = "alicepw") {
        ASSERT_TRUE(SmtpTestServer::available()) << SmtpTestServer::missingHint().toStdString();
        qputenv("QUILLON_CA_FILE", SmtpTestServer::caFile().toLocal8Bit());
        currentAccount() = {"", 0, "", "", "localhost", port, "alice", password, 1};
        const QString route = QString("localhost:%1:127.0.0.1:%2").arg(port).arg(serverPort);
        mail->mailWindow().setTransport([route](const SendOrder& order) {
            SendOrder routed = order;
            routed.server.connectTo = {route};
            return sendOverSmtp(routed);
        });
    }

    // A send runs on the mail worker: this waits until it ended.
    void pressSend() {
        // Clicks Send and waits until the worker is done, so the next step sees the final state.
        mail->button("SendBtn")->click();
        settle();
    }
    void settle() {
        // Runs the event loop until the window is no longer busy, failing after 20 s.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !mail->mailWindow().busy(); }, 20000));
    }

    void compose(const QString& to, const QString& cc, const QString& subject,
                 const QString& text) {
        // One press turns Receive into Compose New. The fields are then filled, with From always
        // set to this fixture's unique sender.
        if (mail->mailWindow().mode() != MailMode::Compose) pressSend();
        mail->fromBox()->setText(sender);
        mail->toBox()->setText(to);
        mail->ccBox()->setText(cc);
        mail->subjectBox()->setText(subject);
        mail->messageBox()->setPlainText(text);
    }

    // Writes into the data folder and returns the full path. The QFile closes when it goes out of
    // scope, so the bytes are on disk before the path is used.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        QFile file(dataPath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // What the window shows: state, kind, caption, state text, boxes and list.
    QStringList shown() const {
        QStringList items;
        for (int row = 0; row < mail->attachmentList()->count(); ++row)
            items << mail->attachmentList()->item(row)->text();
        return {stateName(mail->mailWindow().mode()),
                stateName(mail->mailWindow().composition()),
                mail->button("SendBtn")->text(),
                mail->modeLabel()->text(),
                mail->fromBox()->text(),
                mail->toBox()->text(),
                mail->ccBox()->text(),
                mail->subjectBox()->text(),
                mail->messageBox()->toPlainText(),
                items.join("|"),
                mail->statusLabel()->text()};
    }

    void TearDown() override {
        // Unset so no later test picks up this test server's CA file.
        qunsetenv("QUILLON_CA_FILE");
        stopApp();
        AppFixture::TearDown();
    }

    std::unique_ptr<testing::MailWindowDriver> mail;
    const QString sender = uniqueSender();
};

// The transport counts calls and fails with the first queued text. Each step acts, then checks
// mode, kind, Send caption and state label. New sends end in Sent, while reply and forward sends
// end in Receive. Reply or Forward during Compose or Sent is ignored, and a failed send stays in
// Compose.
TEST_F(MailWindowTest, StatesCaptionsAndTextsStepByStep) {
    QStringList failures;  // the transport fails while this holds a text
    int sends = 0;
    mail->mailWindow().setTransport([&](const SendOrder&) {
        ++sends;
        return failures.isEmpty() ? QString() : failures.takeFirst();
    });
    mail->mailWindow().setShownMessage(
        {"them@example.test", "me@example.test", "Re", "their text"});
    struct Step {
        const char* what;
        std::function<void()> act;
        MailMode mode;
        Composition kind;
        QString caption, label;
    };
    const auto send = [&] { pressSend(); };
    const auto failingSend = [&] {
        failures = {"550 refused"};
        pressSend();
    };
    const auto reply = [&] { mail->button("ReplyBtn")->click(); };
    const auto forward = [&] { mail->button("ForwardBtn")->click(); };
    // Only the presses made in Compose reach the transport: "Send", "failed send", "Send the
    // reply" and "Send the forward". Presses in Receive or Sent only change the mode.
    const Step steps[] = {
        {"created", [] {}, MailMode::Receive, Composition::New, "New", "."},
        {"New", send, MailMode::Compose, Composition::New, "Send", " - Compose New - "},
        {"Forward while composing", forward, MailMode::Compose, Composition::New, "Send",
         " - Compose New - "},
        {"Send", send, MailMode::Sent, Composition::New, "Send", " - New Message Sent - "},
        {"Forward while sent", forward, MailMode::Sent, Composition::New, "Send",
         " - New Message Sent - "},
        {"back to receiving", send, MailMode::Receive, Composition::New, "New",
         " - Receive Mode - "},
        {"Reply", reply, MailMode::Compose, Composition::Reply, "Send", " - Compose Reply - "},
        {"failed send", failingSend, MailMode::Compose, Composition::Reply, "Send",
         " - Compose Reply - "},
        {"Send the reply", send, MailMode::Receive, Composition::Reply, "Send",
         " - Reply Message Sent - "},
        {"Forward", forward, MailMode::Compose, Composition::Forward, "Send",
         " - Forward Message - "},
        {"Reply while composing", reply, MailMode::Compose, Composition::Forward, "Send",
         " - Forward Message - "},
        {"Send the forward", send, MailMode::Receive, Composition::Forward, "Send",
         " - Forward Message Sent - "},
        {"Send after a forward starts anew", send, MailMode::Compose, Composition::New, "Send",
         " - Compose New - "},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(mail->mailWindow().mode(), step.mode);
        EXPECT_EQ(mail->mailWindow().composition(), step.kind);
        EXPECT_EQ(mail->button("SendBtn")->text(), step.caption);
        EXPECT_EQ(mail->modeLabel()->text(), step.label);
        EXPECT_FALSE(mail->mailWindow().busy());
    }
    // Four transport calls, per the steps above. The one failure shows its server text as the only
    // error dialog.
    EXPECT_EQ(sends, 4);
    EXPECT_EQ(dialogs.errors, QStringList{"550 refused"});
    EXPECT_FALSE(mail->dateLabel()->text().isEmpty());
}

// Reply puts the shown message's To into From and its From into To, keeps the subject and clears
// the text. After the send, Forward addresses the shown sender and keeps the text already typed.
TEST_F(MailWindowTest, ReplySwapsAddressesAndForwardAddressesTheSender) {
    mail->mailWindow().setTransport([](const SendOrder&) { return QString(); });
    mail->mailWindow().setShownMessage(
        {"them@example.test", "me@example.test", "Topic", "their text"});
    mail->subjectBox()->setText("Topic");
    mail->messageBox()->setPlainText("old text");
    mail->button("ReplyBtn")->click();
    EXPECT_EQ(mail->fromBox()->text(), "me@example.test");
    EXPECT_EQ(mail->toBox()->text(), "them@example.test");
    EXPECT_EQ(mail->subjectBox()->text(), "Topic");
    EXPECT_EQ(mail->messageBox()->toPlainText(), "");
    pressSend();  // sent: back in receive mode
    mail->toBox()->clear();
    mail->messageBox()->setPlainText("kept for the forward");
    mail->button("ForwardBtn")->click();
    EXPECT_EQ(mail->toBox()->text(), "them@example.test");
    EXPECT_EQ(mail->messageBox()->toPlainText(), "kept for the forward");
}

// With no message shown, Reply and Forward take From from the account's sender address and not
// from what the box held. Each send ends in Receive, so the second click acts from there.
TEST_F(MailWindowTest, ReplyAndForwardWithoutAMessageGoOutFromTheAccount) {
    useTestServer(25, SmtpTestServer::plainPort());
    app->settingsStore().useSenderAddress(sender);
    for (const QString command : {"ReplyBtn", "ForwardBtn"}) {
        mail->fromBox()->setText("them@example.test");  // left by a message shown earlier
        mail->mailWindow().setShownMessage({});
        mail->button(command)->click();
        EXPECT_EQ(mail->fromBox()->text(), sender);
        mail->toBox()->setText("friend@example.test");
        pressSend();
        ASSERT_EQ(mail->mailWindow().mode(), MailMode::Receive);
    }
    const auto received = SmtpTestServer::receivedFrom(sender);
    ASSERT_EQ(received.size(), 2);
    for (const auto& message : received) EXPECT_EQ(readMessage(message.bytes).from, sender);
}

// Select appends the book's address to the existing To text with a ";" and hides the book.
TEST_F(MailWindowTest, ContactsSelectAppendsToTheToBox) {
    mail->toBox()->setText("b@y.org");
    mail->button("ContactBtn")->click();
    const testing::AddressBookDriver book(*app);
    ASSERT_TRUE(book.isShown());
    book.addressBox()->setText("a@x.org");
    book.find<QPushButton>("SelectBtn")->click();
    EXPECT_EQ(mail->toBox()->text(), "b@y.org;a@x.org");
    EXPECT_FALSE(book.isShown());
}

// Three dialog answers: "/tmp/pictures" gets ".zip" added, and "/tmp/pictures.zip" gets a second
// ".zip". The empty answer, a cancelled dialog, leaves the box as it was.
TEST_F(MailWindowTest, DoubleClickOnTheZipBoxPicksAPathAndAppendsZip) {
    dialogs.fileChoices << "/tmp/pictures"
                        << "/tmp/pictures.zip"
                        << "";
    const QStringList expected = {"/tmp/pictures.zip", "/tmp/pictures.zip.zip",
                                  "/tmp/pictures.zip.zip"};
    for (const QString& box : expected) {
        QTest::mouseDClick(mail->zipPathBox(), Qt::LeftButton);
        EXPECT_EQ(mail->zipPathBox()->text(), box);
    }
}

// Recipients are split on ";". The envelope gets three bare addresses, while the To header keeps
// the display name with its comma, joined by ", ". The lone "." line must arrive as written, and
// the body is compared after turning CRLF into LF.
TEST_F(MailWindowTest, SendsToTwoAndCopyOneWithTheMessageAsShown) {
    useTestServer(25, SmtpTestServer::plainPort());
    compose("one@example.test; \"Two, T\" <two@example.test>", "three@example.test",
            "Grüße aus Köln ✓", "Hallo,\nzweite Zeile äöü\n.\nEnde");
    pressSend();
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
    EXPECT_EQ(mail->modeLabel()->text(), " - New Message Sent - ");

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

// Port 465 goes to the TLS listener, and the envelope reports implicit TLS. The first send carries
// the files loose, under their base names only. The later sends go back to Receive and then into a
// new message that keeps the list, zipped into both.zip in the data folder.
TEST_F(MailWindowTest, AttachmentsGoOutByteIdenticalLooseOrZipped) {
    useTestServer(465, SmtpTestServer::tlsPort());
    QByteArray picture(700000, Qt::Uninitialized);
    // A fixed pattern of 700000 bytes covering every byte value, so any text-mode or encoding
    // damage changes the content.
    for (int i = 0; i < picture.size(); ++i) picture[i] = static_cast<char>((i * 7919) >> 3);
    const QString first = writeFile("photo one.jpg", picture);
    QDir().mkpath(dataPath("sub"));
    const QString second = writeFile("sub/notes.txt", "line one\nline two\n");
    compose("friend@example.test", {}, "pictures", "two files");
    dialogs.fileChoices << first << second;
    mail->button("AttachBtn")->click();
    mail->button("AttachBtn")->click();
    pressSend();

    pressSend();  // to receiving
    pressSend();  // a new message keeps the list
    mail->fromBox()->setText(sender);
    mail->toBox()->setText("friend@example.test");
    mail->zipCheck()->setChecked(true);
    mail->zipPathBox()->setText("both.zip");  // no folder: the data folder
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
    // Python's zipfile checks the entry names and order, and that the photo inside matches the
    // original file byte for byte.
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

// A zip that cannot be written stops the send. The status line names the zip problem, focus moves
// to the zip box and the window stays in Compose with everything else as it was. An error dialog
// appears only for two files of one name, and no dup.zip is left behind.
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
        mail->attachmentList()->clear();
        dialogs.errors.clear();
        compose("friend@example.test", {}, "zip", "text");
        for (const QString& file : c.files) mail->mailWindow().addLocalAttachment(file);
        mail->zipCheck()->setChecked(true);
        mail->zipPathBox()->setText(c.zipBox);
        const QStringList before = shown();
        pressSend();
        QStringList after = shown();
        EXPECT_EQ(after.takeLast(),
                  "Could Not Create Zip File - Invalid Folder Location - Double Click to Locate");
        // Apart from the status line, the window after the press must equal the window before it.
        EXPECT_EQ(after, before.mid(0, before.size() - 1));
        EXPECT_EQ(mail->mailWindow().mode(), MailMode::Compose);
        EXPECT_EQ(QApplication::focusWidget(), mail->zipPathBox());
        EXPECT_EQ(dialogs.errors.size(), c.errorBox ? 1 : 0);
        mail->statusLabel()->clear();
    }
    EXPECT_TRUE(SmtpTestServer::receivedFrom(sender).isEmpty());
    EXPECT_FALSE(QFile::exists(dataPath("dup.zip")));
}

// The first message has a Cc and an attachment. The second, after the attachment row is deleted,
// must carry neither, must have its own Message-Id and must go only to its own recipient.
TEST_F(MailWindowTest, SecondSendCarriesNothingOfTheFirst) {
    useTestServer(25, SmtpTestServer::plainPort());
    compose("friend@example.test", "copy@example.test", "first", "first text");
    mail->mailWindow().addLocalAttachment(writeFile("first.bin", "first attachment"));
    // The first press sends, and the second returns to Receive, so compose then opens a new
    // message.
    pressSend();
    pressSend();
    compose("other@example.test", {}, "second", "second text");
    mail->attachmentList()->setCurrentRow(0);
    mail->button("DellAttBtn")->click();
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

// Three failures: a bad password gives SMTP 535, port 48998 has no listener and gives a connect
// error, and a listed file that is missing is named in the error. Each leaves the window exactly
// as before, shows one error dialog and delivers nothing.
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
        // After a failed send the window is still in Compose, so compose fills the boxes without
        // pressing again.
        compose("friend@example.test", "copy@example.test", "kept", "kept text");
        mail->attachmentList()->clear();
        mail->mailWindow().addLocalAttachment(writeFile("kept.txt", "kept"));
        if (c.attachment) mail->mailWindow().addLocalAttachment(dataPath(c.attachment));
        const QStringList before = shown();
        pressSend();
        EXPECT_EQ(shown(), before);
        ASSERT_EQ(dialogs.errors.size(), 1);
        EXPECT_TRUE(dialogs.errors[0].contains(c.inError, Qt::CaseInsensitive))
            << dialogs.errors[0].toStdString();
        EXPECT_FALSE(mail->mailWindow().busy());
    }
    EXPECT_TRUE(SmtpTestServer::receivedFrom(sender).isEmpty());
}

// A received part named like the account table in the data folder must go out with the forward
// from its own received bytes, not from the file of that name. A reply in Receive mode then drops
// received parts but keeps the local file, listed by full path.
TEST_F(MailWindowTest, ReceivedPartsTravelOnlyWithAForwardAndFromTheirOwnBytes) {
    useTestServer(25, SmtpTestServer::plainPort());
    writeFile("EMailCfg.cds", "the user's own account table");
    mail->mailWindow().setShownMessage({"them@example.test", "me@example.test", "Fwd", "text"});
    mail->mailWindow().addReceivedAttachment("EMailCfg.cds", "the received part's bytes");
    mail->button("ForwardBtn")->click();
    mail->fromBox()->setText(sender);
    pressSend();
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
    auto received = SmtpTestServer::receivedFrom(sender);
    ASSERT_EQ(received.size(), 1);
    auto parts = readMessage(received[0].bytes).attachments;
    ASSERT_EQ(parts.size(), 1);
    EXPECT_EQ(parts[0].fileName, "EMailCfg.cds");
    EXPECT_EQ(parts[0].content, "the received part's bytes");

    mail->mailWindow().addLocalAttachment(writeFile("mine.txt", "mine"));
    mail->button("ReplyBtn")->click();  // in receive mode again: a reply drops received parts
    ASSERT_EQ(mail->attachmentList()->count(), 1);
    EXPECT_EQ(mail->attachmentList()->item(0)->text(), dataPath("mine.txt"));
}

// Accounts as the setup dialog stores them: the window makes the first one current on
// every showing.
class MailAccountsTest : public MailWindowTest {
protected:
    // Writes the account table before the app starts, so the window finds it on its first showing.
    // Fields are set by position and must follow the schema's column order, with passwords stored
    // scrambled.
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

// "Home" sorts before "Work", so it is current at first: its "Simple Login" shows as kind 1.
// Choosing Work, at index 1, gives kind 0 and leaves no password from Home. Closing and showing
// the window again makes Home current once more.
TEST_F(MailAccountsTest, FirstAccountByNameIsCurrentOnEveryShowing) {
    EXPECT_EQ(mail->accountsBox()->count(), 2);
    EXPECT_EQ(mail->accountsBox()->currentText(), "Home");
    EXPECT_EQ(mail->fromBox()->text(), "me@home.test");
    EXPECT_EQ(currentAccount().smtpPort, 587);
    EXPECT_EQ(currentAccount().smtpPassword, "homesmtp");
    EXPECT_EQ(currentAccount().smtpLoginKind, 1);

    mail->accountsBox()->setCurrentIndex(1);
    EXPECT_EQ(mail->fromBox()->text(), "me@work.test");
    EXPECT_EQ(currentAccount().smtpServer, "smtp.work");
    EXPECT_EQ(currentAccount().smtpLoginKind, 0);
    EXPECT_EQ(currentAccount().smtpPassword, "") << "Home's password never serves Work";
    EXPECT_EQ(currentAccount().popPassword, "");

    mail->window().close();
    mail->show();
    QApplication::processEvents();
    EXPECT_EQ(mail->fromBox()->text(), "me@home.test");
    EXPECT_EQ(currentAccount().smtpPassword, "homesmtp");
}

TEST_F(MailAccountsTest, AfterSetUpTheFirstAccountIsCurrentAgain) {
    mail->accountsBox()->setCurrentIndex(1);
    const testing::AccountsDialogDriver setup(*app);
    // Runs once events are processed after the click, changes the current account and sender
    // address, then rejects the dialog. The window must still return to the first account
    // afterwards.
    QTimer::singleShot(0, [this, &setup] {
        currentAccount().smtpServer = "set in the dialog";
        app->settingsStore().useSenderAddress("dialog@x.test");
        setup.dialog().reject();
    });
    mail->button("SetUpBtn")->click();
    ASSERT_TRUE(QTest::qWaitFor([&setup] { return !setup.isShown(); }, 20000));
    QApplication::processEvents();
    EXPECT_EQ(mail->accountsBox()->currentText(), "Home");
    EXPECT_EQ(currentAccount().smtpServer, "smtp.home");
    EXPECT_EQ(app->settingsStore().settings().senderAddress, "me@home.test");
    EXPECT_EQ(mail->fromBox()->text(), "me@home.test");
}

// The longest state text, a date and the zip error text must neither widen the window nor be given
// less width than their size hints.
TEST_F(MailWindowTest, LongStateAndDateTextsNeitherWidenTheWindowNorGetCut) {
    const int width = mail->window().width();
    mail->modeLabel()->setText(" - Forward Message Sent - ");
    mail->dateLabel()->setText("28 Sep 2026 23:59:59");
    mail->statusLabel()->setText(
        "Could Not Create Zip File - Invalid Folder Location - Double Click to Locate");
    QApplication::processEvents();
    EXPECT_EQ(mail->window().width(), width);
    for (const QLabel* label : {mail->modeLabel(), mail->dateLabel(), mail->statusLabel()})
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
}

// Tab moves from From through To, Cc, Subject and the message text to the attachment list. The
// message box passes Tab on and never inserts it.
TEST_F(MailWindowTest, TabWalksTheMessageBoxesInOrderAndLeavesTheMessage) {
    mail->window().activateWindow();
    mail->fromBox()->setFocus();
    const QWidget* expected[] = {mail->toBox(), mail->ccBox(), mail->subjectBox(),
                                 mail->messageBox(), mail->attachmentList()};
    for (const QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    EXPECT_EQ(mail->messageBox()->toPlainText(), "") << "Tab moves on instead of typing a tab";
}

// Showing and hiding the busy indicator must leave the compose panel's geometry untouched.
TEST_F(MailWindowTest, TheBusyIndicatorMovesNothingWhenItShows) {
    QApplication::processEvents();
    const QRect compose = mail->composePanel()->geometry();
    mail->mailWindow().setBusy(true);
    QApplication::processEvents();
    EXPECT_TRUE(mail->busyIndicator()->isVisible());
    EXPECT_EQ(mail->composePanel()->geometry(), compose);
    mail->mailWindow().setBusy(false);
    QApplication::processEvents();
    EXPECT_EQ(mail->composePanel()->geometry(), compose);
}

// The style's grid colours suit the style's own grid background; this window shows the plain
// one, whatever style row the options list has selected.
TEST_F(MailWindowTest, ReceivedMessagesAreReadableWhateverStyleRowIsSelected) {
    // Row -1 selects no style. After each choice the window is shown again, and the first cell's
    // text colour, the model's own or else the palette's Text, must differ from the Base
    // background.
    for (const int styleRow : {-1, 0, 15}) {
        testing::WindowDriver(app->optionsDialog())
            .find<QListWidget>("ListBox1")
            ->setCurrentRow(styleRow);
        mail->window().close();
        mail->show();
        QApplication::processEvents();
        const QVariant chosen = mail->messagesGrid()->model()->data(
            mail->messagesGrid()->model()->index(0, 0), Qt::ForegroundRole);
        const QPalette palette = mail->messagesGrid()->palette();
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
    // Ten empty strings, one for each recent recipient slot.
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
        mail->window().close();
        // Typed while the window is closed, so only the showing decides whether the box is
        // replaced.
        mail->toBox()->setText("typed@x.test");
        mail->show();
        QApplication::processEvents();
        EXPECT_EQ(mail->toBox()->text(), c.expected);
    }
}

}  // namespace
}  // namespace quillon::mail
