/*
 * Tests receiving mail in the mail window against local POP3 servers: a shared test server holding
 * dropped mails, and scripted servers that misbehave on purpose. The fixture starts the program,
 * shows the mail window and points the shared current account at the test server. receive and
 * click press a button or row and then wait until the mail worker is no longer busy, so each check
 * sees the finished result. OpenedFiles catches file-open requests, so opening an attachment can
 * be checked without a desktop. The tests cover listing, showing, attachments, stale sessions,
 * huge counts, login failures, cancelling, shutdown and the View page.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include "mail/account_current.h"
#include "mail/engine/mail_window.h"
#include "mainwindow/main_window.h"
#include "platform/web/engine_web_view.h"
#include "tests/mailreceive/fixture_mails.h"
#include "tests/mailreceive/mail_server.h"
#include "tests/mailreceive/scripted_pop3_server.h"
#include "tests/mailreceive/utc_zone.h"
#include "tests/support/app_fixture.h"
#include "tests/support/mail_window_driver.h"

namespace quillon::testing {
namespace {

// Stands in for the desktop's opener: remembers what it was asked to open.
class OpenedFiles : public QObject {
    Q_OBJECT

public:
    // While the object lives, file URLs given to QDesktopServices::openUrl reach open instead of
    // the desktop. The destructor removes the handler again.
    OpenedFiles() { QDesktopServices::setUrlHandler("file", this, "open"); }
    ~OpenedFiles() override { QDesktopServices::unsetUrlHandler("file"); }
    QStringList paths;

public slots:
    void open(const QUrl& url) { paths << url.toLocalFile(); }
};

class MailReceiveTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The server is shared by all tests, so it is emptied before each one.
        server.clear();
        startApp();
        mail().show();  // the grid takes clicks where the user sees it
        // Points the account at the test server's plain port, with the user alice for whom the
        // tests drop mails.
        mail::CurrentAccount& account = mail::currentAccount();
        account.popServer = "127.0.0.1";
        account.popPort = server.plainPort();
        account.popAccount = "alice";
        account.popPassword = "alicepw";
    }

    // Receive and a click on the list run on the mail worker: these wait until they ended.
    void settle() {
        // Fails the test if the worker is still busy after 20 seconds.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !mail().mailWindow().busy(); }, 20000));
    }
    void receive() {
        mail().button("ReceiveBtn")->click();
        settle();
    }
    void click(int row) {
        mail().clickMessage(row);
        settle();
    }
    QStringList listed() const {
        QStringList names;
        for (int row = 0; row < mail().attachmentList()->count(); ++row)
            names << mail().attachmentList()->item(row)->text();
        return names;
    }
    // Double-clicks the selected entry of the attachment list.
    void openSelected() { mail().doubleClickAttachment(mail().attachmentList()->currentRow()); }
    void select(const QString& name) {
        // When several entries share the name, the last one is selected.
        const auto found = mail().attachmentList()->findItems(name, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty());
        mail().attachmentList()->setCurrentItem(found.last());
    }
    QByteArray saved(const QString& name) const { return fileBytes("EMailAttm/" + name); }

    MailWindowDriver mail() const { return MailWindowDriver(*app); }
    WindowDriver mainWindow() const { return WindowDriver(app->mainWindow()); }

    // A reference to the one shared test server, emptied in SetUp.
    Pop3TestServer& server = pop3Server();
    // Held for the fixture's life; the expected dates are in UTC. For example, 23:30 at -0200 is
    // listed as 03 Dec 2026 01:30:00.
    UtcZone utc;
};

TEST_F(MailReceiveTest, ReceiveListsTheBoxAndAClickShowsTheMessage) {
    server.drop("alice", simpleMail("first"));
    // The second mail has an encoded subject, a named sender and a -0200 date. The third has no
    // Date header at all.
    server.drop("alice", simpleMail("=?UTF-8?Q?Gr=C3=BC=C3=9Fe?=", "Bob Stone <bob@example.org>",
                                    "Wed, 02 Dec 2026 23:30:00 -0200"));
    server.drop("alice", simpleMail("third", "c@example.org", ""));
    // Forward mode and an enabled Attach button are set up first, so Receive can be seen resetting
    // both.
    mail().button("ForwardBtn")->click();
    ASSERT_EQ(mail().mailWindow().composition(), mail::Composition::Forward);
    mail().button("AttachBtn")->setEnabled(true);

    receive();
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("|").toStdString();
    EXPECT_EQ(mail().modeLabel()->text(), " - Receive Mode - ");
    EXPECT_EQ(mail().mailWindow().composition(), mail::Composition::New);
    EXPECT_FALSE(mail().button("AttachBtn")->isEnabled());
    EXPECT_FALSE(mail().mailWindow().busy());
    EXPECT_FALSE(mail().busyIndicator()->isVisible());
    EXPECT_EQ(mail().mailWindow().messageCount(), 3);
    const QAbstractItemModel* grid = mail().messagesGrid()->model();
    // Three mails give four rows, since the grid keeps an empty last row.
    ASSERT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(grid->index(1, 0).data(), "03 Dec 2026 01:30:00");
    EXPECT_EQ(grid->index(1, 1).data(), "Bob Stone <bob@example.org>");
    EXPECT_EQ(grid->index(1, 2).data(), QString::fromUtf8("Grüße"));
    // Row 2 is the mail without a Date, so its date cell is empty. Row 3 is the empty last row.
    EXPECT_EQ(grid->index(2, 0).data(), "");
    EXPECT_EQ(grid->index(3, 2).data(), "");
    EXPECT_EQ(mail().mailWindow().shownMessage().subject,
              "third");  // Reply works from the last listed headers

    click(1);
    EXPECT_EQ(mail().fromBox()->text(), "Bob Stone <bob@example.org>");
    EXPECT_EQ(mail().toBox()->text(), "alice@example.org");
    EXPECT_EQ(mail().subjectBox()->text(), QString::fromUtf8("Grüße"));
    EXPECT_EQ(mail().dateLabel()->text(), "03 Dec 2026 01:30:00");
    // The body is shown as written, so the encoded word after Hello stays undecoded.
    EXPECT_TRUE(
        mail().messageBox()->toPlainText().startsWith(QString::fromUtf8("Hello =?UTF-8?Q?")));
    EXPECT_FALSE(mail().button("SaveAttBtn")->isEnabled());
    EXPECT_EQ(mail().mailWindow().shownMessage().from, "Bob Stone <bob@example.org>");
    // Receiving and showing leave all three mails on the server.
    EXPECT_EQ(server.storedCount("alice"), 3);
}

TEST_F(MailReceiveTest, AttachmentsAreListedSavedAndOpenedFromTheAttachmentFolder) {
    QByteArray photo;
    // Takes 5000 bytes of i*7 cut to a char. Since 7 and 256 share no factor, every byte value
    // occurs.
    for (int i = 0; i < 5000; ++i) photo.append(char(i * 7));
    // The mail holds an html alternative, a base64 attachment named ../photo.jpg, a
    // quoted-printable attachment named only in Content-Type, and a base64 attachment named ..
    // alone.
    server.drop("alice", multipartMail({
                             {"Content-Type: multipart/alternative; boundary=\"b1\"",
                              "--b1\nContent-Type: text/plain\n\nplain\n"
                              "--b1\nContent-Type: text/html\n\n<b>html</b>\n--b1--"},
                             attachmentPart("../photo.jpg", photo.toBase64()),
                             {"Content-Type: text/plain; name=\"notes.txt\"\n"
                              "Content-Transfer-Encoding: quoted-printable\n"
                              "Content-Disposition: attachment",
                              "caf=C3=A9=\n!"},
                             attachmentPart("..", "ZG90cw=="),
                         }));
    receive();
    click(0);
    EXPECT_EQ(mail().messageBox()->toPlainText().trimmed(), "<b>html</b>");
    // Listed names keep only their last path part. The part named .. is listed as attachment3.
    EXPECT_EQ(listed(), QStringList({"photo.jpg", "notes.txt", "attachment3"}));
    EXPECT_TRUE(mail().button("SaveAttBtn")->isEnabled());

    mail().button("SaveAttBtn")->click();  // nothing selected
    EXPECT_TRUE(QDir(dataPath("EMailAttm")).isEmpty());

    OpenedFiles opened;
    select("notes.txt");
    mail().button("SaveAttBtn")->click();
    // Quoted-printable is decoded, and the soft line break =\n is dropped, so ! directly follows
    // the bytes before it.
    EXPECT_EQ(saved("notes.txt"), "caf\xC3\xA9!");
    select("photo.jpg");
    // Opening saves the part first and then asks to open the saved path. The Save button alone
    // opens nothing, as the list of opened paths shows.
    openSelected();
    EXPECT_EQ(saved("photo.jpg"), photo);
    select("attachment3");
    openSelected();
    EXPECT_EQ(saved("attachment3"), "dots");
    EXPECT_EQ(opened.paths,
              QStringList({dataPath("EMailAttm/photo.jpg"), dataPath("EMailAttm/attachment3")}));
    // Exactly three files, hidden ones counted, so nothing else was written into the folder.
    EXPECT_EQ(QDir(dataPath("EMailAttm")).entryList(QDir::Files | QDir::Hidden).size(), 3);

    // A file added with Add opens where it is, and nothing is saved for it.
    mail().mailWindow().addLocalAttachment("/tmp/photo.jpg");
    // The added file is the last entry of the list.
    mail().attachmentList()->setCurrentRow(mail().attachmentList()->count() - 1);
    openSelected();
    EXPECT_EQ(opened.paths.last(), "/tmp/photo.jpg");

    // Without the attachment folder a save fails with a message and nothing opens.
    ASSERT_TRUE(QDir(dataPath("EMailAttm")).removeRecursively());
    // With the folder gone, the save before opening fails: one error is shown and the opened paths
    // stay at three.
    select("photo.jpg");
    openSelected();
    EXPECT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(opened.paths.size(), 3);
}

TEST_F(MailReceiveTest, EachEntryOfARepeatedNameSavesAndOpensItsOwnPart) {
    // Once the dir part is cut, both attachments are listed as same.txt. Each entry must save its
    // own body, so entries are tied to parts, not names.
    server.drop("alice", multipartMail({{"Content-Type: text/plain", "two of a name"},
                                        attachmentPart("same.txt", "Zmlyc3Q="),
                                        attachmentPart("dir/same.txt", "c2Vjb25k")}));
    receive();
    click(0);
    ASSERT_EQ(listed(), QStringList({"same.txt", "same.txt"}));
    OpenedFiles opened;
    mail().attachmentList()->setCurrentRow(1);
    mail().button("SaveAttBtn")->click();
    // Saving entry 1 writes second. Opening entry 0 then overwrites the file with first, and
    // opening entry 1 puts second back.
    EXPECT_EQ(saved("same.txt"), "second");
    mail().attachmentList()->setCurrentRow(0);
    openSelected();
    EXPECT_EQ(saved("same.txt"), "first");
    EXPECT_EQ(opened.paths, QStringList{dataPath("EMailAttm/same.txt")});
    mail().attachmentList()->setCurrentRow(1);
    openSelected();
    EXPECT_EQ(saved("same.txt"), "second");
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(MailReceiveTest, TheEmptyLastRowDoesNothingAndAFailedFetchIsReportedOnce) {
    server.drop("alice", simpleMail("one"));
    server.drop("alice", simpleMail("two"));
    receive();
    click(0);
    ASSERT_EQ(mail().subjectBox()->text(), "one");

    click(2);  // the empty last row
    EXPECT_EQ(mail().subjectBox()->text(), "one");
    EXPECT_EQ(mail().mailWindow().shownMessage().subject, "one");
    click(1);
    EXPECT_EQ(mail().subjectBox()->text(), "two");
    EXPECT_TRUE(dialogs.errors.isEmpty());

    // A send ends the session; the next click opens another.
    mail().mailWindow().setTransport([](const mail::SendOrder&) { return QString(); });
    mail().button("SendBtn")->click();  // compose
    mail().toBox()->setText("bob@example.org");
    mail().button("SendBtn")->click();  // send
    settle();
    ASSERT_EQ(mail().modeLabel()->text(), " - New Message Sent - ");
    // After the send ended the session, the click still shows mail one, through a new session.
    click(0);
    EXPECT_EQ(mail().subjectBox()->text(), "one");
    EXPECT_TRUE(dialogs.errors.isEmpty());

    // The mailbox changed behind the list: the click says so once and shows nothing stale.
    server.clear();
    server.drop("alice", simpleMail("other"));
    mail().mailWindow().closeReceiveSession();
    click(0);
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains("Receive")) << dialogs.errors[0].toStdString();
    EXPECT_EQ(mail().subjectBox()->text(), "");
    EXPECT_EQ(mail().messageBox()->toPlainText(), "");  // what View would write
    EXPECT_TRUE(mail().mailWindow().shownMessage().from.isEmpty());

    // A fresh Receive lists the new mailbox, and the click raises no further error.
    receive();
    click(0);
    EXPECT_EQ(mail().subjectBox()->text(), "other");
    EXPECT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(server.storedCount("alice"), 1);
}

TEST_F(MailReceiveTest, AMailboxClaimingTwoBillionMessagesListsTheFirstHundredThousand) {
    // This server claims two billion messages. The count is kept whole, but only 100000 rows are
    // listed, plus the empty row.
    ScriptedPop3Server claims(ScriptedPop3Server::Fault::ClaimsTwoBillion);
    mail::currentAccount().popPort = claims.port();
    receive();
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("|").toStdString();
    EXPECT_EQ(mail().mailWindow().messageCount(), 2'000'000'000);
    const QAbstractItemModel* grid = mail().messagesGrid()->model();
    ASSERT_EQ(grid->rowCount(), 100'001);
    // Row 99999 is the 100000th message, whose subject cell reads 100000. The last command fetched
    // exactly its headers.
    EXPECT_EQ(grid->index(99'999, 2).data(), "100000");
    EXPECT_EQ(claims.commands().last(), "TOP 100000 0");
    EXPECT_EQ(mail().statusLabel()->text(),
              "The mailbox holds 2000000000 messages; only the first 100000 are listed.");

    // A mailbox listed whole takes the note away.
    server.drop("alice", simpleMail("one"));
    mail::currentAccount().popPort = server.plainPort();
    receive();
    EXPECT_EQ(mail().messagesGrid()->model()->rowCount(), 2);
    EXPECT_EQ(mail().statusLabel()->text(), "");
}

TEST_F(MailReceiveTest, ALoginFailureIsReportedOnceAndKeepsTheRows) {
    server.drop("alice", simpleMail("one"));
    receive();
    // Set by hand, so a failed Receive can be seen leaving the label unchanged.
    mail().modeLabel()->setText("before");
    mail::currentAccount().popPassword = "wrong";
    receive();
    ASSERT_EQ(dialogs.errors.size(), 1);
    // The error names the PASS step that failed.
    EXPECT_TRUE(dialogs.errors.first().contains("PASS")) << dialogs.errors.first().toStdString();
    EXPECT_EQ(mail().modeLabel()->text(), "before");
    // The two rows from the first Receive stay.
    EXPECT_EQ(mail().messagesGrid()->model()->rowCount(), 2);
    EXPECT_FALSE(mail().mailWindow().busy());
    EXPECT_FALSE(mail().busyIndicator()->isVisible());
}

TEST_F(MailReceiveTest, ATrickledReceiveLeavesTheMainWindowTypingAndCancelEndsIt) {
    server.drop("alice", simpleMail("one"));
    receive();
    // This server sends its TOP replies slowly, so the receive stays busy.
    ScriptedPop3Server trickling(ScriptedPop3Server::Fault::TrickleTop);
    mail::currentAccount().popPort = trickling.port();
    // No settle here, since it would wait out the trickle.
    mail().button("ReceiveBtn")->click();
    ASSERT_TRUE(mail().mailWindow().busy());
    EXPECT_TRUE(mail().button("CancelBtn")->isEnabled());
    EXPECT_FALSE(mail().button("ReceiveBtn")->isEnabled());

    // Keys reach the main window's address box through the event queue, as a user's do.
    QLineEdit* address = mainWindow().find<QComboBox>("Edit1")->lineEdit();
    address->clear();
    for (const QChar key : QStringLiteral("quill"))
        QCoreApplication::postEvent(address, new QKeyEvent(QEvent::KeyPress, Qt::Key_unknown,
                                                           Qt::NoModifier, QString(key)));
    EXPECT_TRUE(QTest::qWaitFor([address] { return address->text() == "quill"; }, 5000))
        << address->text().toStdString();
    EXPECT_TRUE(mail().mailWindow().busy()) << "the server is still trickling";

    mail().button("CancelBtn")->click();
    // Cancel ends the receive with a status note and no error, and enables Receive again.
    settle();
    EXPECT_EQ(mail().statusLabel()->text(), "Receiving cancelled.");
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("|").toStdString();
    EXPECT_TRUE(mail().button("ReceiveBtn")->isEnabled());

    // The list takes the next Receive and its clicks.
    mail::currentAccount().popPort = server.plainPort();
    receive();
    click(0);
    EXPECT_EQ(mail().subjectBox()->text(), "one");
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("|").toStdString();
}

TEST_F(MailReceiveTest, ClosingTheProgramDuringAReceiveGivesItUpQuietly) {
    QTcpServer silent;  // takes the connection and never greets
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    mail::currentAccount().popPort = silent.serverPort();
    mail().button("ReceiveBtn")->click();
    ASSERT_TRUE(mail().mailWindow().busy());
    QElapsedTimer clock;
    clock.start();
    // Stopping must not wait for the silent server's greeting; five seconds bound the time it may
    // take.
    stopApp();
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(MailReceiveTest, ViewWritesThePageAndOpensItInAScriptlessTab) {
    // The page holds a script that would change the title. A title still reading mail shows that
    // scripts did not run in the tab.
    mail().messageBox()->setPlainText(
        "<html><head><title>mail</title></head><body>"
        "<script>document.title = 'script ran';</script>\xC3\xA4</body></html>");
    const int tabs = mainWindow().find<QTabWidget>("TabControl2")->count();
    // Text typed in the address box must survive View unchanged.
    mainWindow().find<QComboBox>("Edit1")->setEditText("typed before");
    mail().button("ViewBtn")->click();
    // The page is written to a.htm in the data folder, after a line end.
    EXPECT_TRUE(fileBytes("a.htm").contains("\n<html><head><title>mail</title>"));
    ASSERT_EQ(mainWindow().find<QTabWidget>("TabControl2")->count(), tabs + 1);
    EXPECT_EQ(mainWindow().find<QComboBox>("Edit1")->currentText(), "typed before");
    EXPECT_EQ(mainWindow().find<QComboBox>("Edit1")->count(), 0)
        << "the page's address stays out of the list";
    WebView* view = app->mainWindow().viewInSlot(app->mainWindow().activeTabSlot());
    ASSERT_TRUE(view);
    // Waits up to 20 seconds for the new tab to finish loading the file.
    QSignalSpy loaded(view, &WebView::navigateComplete);
    ASSERT_TRUE(loaded.wait(20000));
    EXPECT_EQ(view->url(), QUrl::fromLocalFile(dataPath("a.htm")));
    EXPECT_EQ(engineViewOf(view)->title(), "mail");

    mail().messageBox()->clear();
    mail().button("ViewBtn")->click();
    // An empty message box still writes a.htm, without the earlier page, and still opens a tab.
    EXPECT_FALSE(fileBytes("a.htm").contains("<html>"));
    EXPECT_EQ(mainWindow().find<QTabWidget>("TabControl2")->count(), tabs + 2);

    // A page file that cannot be written is reported, and no tab opens.
    QFile::remove(dataPath("a.htm"));
    // A folder named a.htm makes the file unwritable. View then reports one error and opens no
    // tab.
    ASSERT_TRUE(QDir(dataFolder.path()).mkdir("a.htm"));
    mail().button("ViewBtn")->click();
    EXPECT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(mainWindow().find<QTabWidget>("TabControl2")->count(), tabs + 2);
}

}  // namespace
}  // namespace quillon::testing

#include "mail_receive_test.moc"
