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

namespace quillon::testing {
namespace {

// Stands in for the desktop's opener: remembers what it was asked to open.
class OpenedFiles : public QObject {
    Q_OBJECT

public:
    OpenedFiles() { QDesktopServices::setUrlHandler("file", this, "open"); }
    ~OpenedFiles() override { QDesktopServices::unsetUrlHandler("file"); }
    QStringList paths;

public slots:
    void open(const QUrl& url) { paths << url.toLocalFile(); }
};

class Email1ReceiveTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        server.clear();
        startApp();
        mail::CurrentAccount& account = mail::currentAccount();
        account.POP_SERVER = "127.0.0.1";
        account.POP_PORT = server.plainPort();
        account.POP_ACCOUNT = "alice";
        account.POP_PASSWORD = "alicepw";
    }

    // Receive and a click on the list run on the mail worker: these wait until they ended.
    static void settle() {
        ASSERT_TRUE(QTest::qWaitFor([] { return !EMail1->busy(); }, 20000));
    }
    static void receive() {
        EMail1->ReceiveBtn->click();
        settle();
    }
    static void click(int row) {
        EMail1->StringGrid1Click(row);
        settle();
    }
    QStringList listed() const {
        QStringList names;
        for (int row = 0; row < EMail1->ListBox1->count(); ++row)
            names << EMail1->ListBox1->item(row)->text();
        return names;
    }
    void select(const QString& name) {
        const auto found = EMail1->ListBox1->findItems(name, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty());
        EMail1->ListBox1->setCurrentItem(found.last());
    }
    QByteArray saved(const QString& name) const { return fileBytes("EMailAttm/" + name); }

    Pop3TestServer& server = pop3Server();
    UtcZone utc;
};

TEST_F(Email1ReceiveTest, ReceiveListsTheBoxAndAClickShowsTheMessage) {
    server.drop("alice", simpleMail("first"));
    server.drop("alice", simpleMail("=?UTF-8?Q?Gr=C3=BC=C3=9Fe?=", "Bob Stone <bob@example.org>",
                                    "Wed, 02 Dec 2026 23:30:00 -0200"));
    server.drop("alice", simpleMail("third", "c@example.org", ""));
    EMail1->REPLYFORWRD_FLG = "F";
    EMail1->AttachBtn->setEnabled(true);

    receive();
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("|").toStdString();
    EXPECT_EQ(EMail1->Label9->text(), " - Receive Mode - ");
    EXPECT_EQ(EMail1->REPLYFORWRD_FLG, "");
    EXPECT_FALSE(EMail1->AttachBtn->isEnabled());
    EXPECT_FALSE(EMail1->busy());
    EXPECT_FALSE(EMail1->AniIndicator1->isVisible());
    EXPECT_EQ(EMail1->FMsgCount, 3);
    const QAbstractItemModel* grid = EMail1->StringGrid1->model();
    ASSERT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(grid->index(1, 0).data(), "03 Dec 2026 01:30:00");
    EXPECT_EQ(grid->index(1, 1).data(), "Bob Stone <bob@example.org>");
    EXPECT_EQ(grid->index(1, 2).data(), QString::fromUtf8("Grüße"));
    EXPECT_EQ(grid->index(2, 0).data(), "");
    EXPECT_EQ(grid->index(3, 2).data(), "");
    EXPECT_EQ(EMail1->Msg.subject, "third");  // Reply works from the last listed headers

    click(1);
    EXPECT_EQ(EMail1->Edit1->text(), "Bob Stone <bob@example.org>");
    EXPECT_EQ(EMail1->Edit2->text(), "alice@example.org");
    EXPECT_EQ(EMail1->Edit4->text(), QString::fromUtf8("Grüße"));
    EXPECT_EQ(EMail1->Label10->text(), "03 Dec 2026 01:30:00");
    EXPECT_TRUE(EMail1->Memo1->toPlainText().startsWith(QString::fromUtf8("Hello =?UTF-8?Q?")));
    EXPECT_FALSE(EMail1->SaveAttBtn->isEnabled());
    EXPECT_EQ(EMail1->Msg.from, "Bob Stone <bob@example.org>");
    EXPECT_EQ(server.storedCount("alice"), 3);
}

TEST_F(Email1ReceiveTest, AttachmentsAreListedSavedAndOpenedFromTheAttachmentFolder) {
    QByteArray photo;
    for (int i = 0; i < 5000; ++i) photo.append(char(i * 7));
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
    EXPECT_EQ(EMail1->Memo1->toPlainText().trimmed(), "<b>html</b>");
    EXPECT_EQ(listed(), QStringList({"photo.jpg", "notes.txt", "attachment3"}));
    EXPECT_TRUE(EMail1->SaveAttBtn->isEnabled());

    EMail1->SaveAttBtnClick();  // nothing selected
    EXPECT_TRUE(QDir(dataPath("EMailAttm")).isEmpty());

    OpenedFiles opened;
    select("notes.txt");
    EMail1->SaveAttBtn->click();
    EXPECT_EQ(saved("notes.txt"), "caf\xC3\xA9!");
    select("photo.jpg");
    EMail1->ListBox1DblClick();
    EXPECT_EQ(saved("photo.jpg"), photo);
    select("attachment3");
    EMail1->ListBox1DblClick();
    EXPECT_EQ(saved("attachment3"), "dots");
    EXPECT_EQ(opened.paths,
              QStringList({dataPath("EMailAttm/photo.jpg"), dataPath("EMailAttm/attachment3")}));
    EXPECT_EQ(QDir(dataPath("EMailAttm")).entryList(QDir::Files | QDir::Hidden).size(), 3);

    // A file added with Add opens where it is, and nothing is saved for it.
    EMail1->addLocalAttachment("/tmp/photo.jpg");
    EMail1->ListBox1->setCurrentRow(EMail1->ListBox1->count() - 1);
    EMail1->ListBox1DblClick();
    EXPECT_EQ(opened.paths.last(), "/tmp/photo.jpg");

    // Without the attachment folder a save fails with a message and nothing opens.
    ASSERT_TRUE(QDir(dataPath("EMailAttm")).removeRecursively());
    select("photo.jpg");
    EMail1->ListBox1DblClick();
    EXPECT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(opened.paths.size(), 3);
}

TEST_F(Email1ReceiveTest, EachEntryOfARepeatedNameSavesAndOpensItsOwnPart) {
    server.drop("alice", multipartMail({{"Content-Type: text/plain", "two of a name"},
                                        attachmentPart("same.txt", "Zmlyc3Q="),
                                        attachmentPart("dir/same.txt", "c2Vjb25k")}));
    receive();
    click(0);
    ASSERT_EQ(listed(), QStringList({"same.txt", "same.txt"}));
    OpenedFiles opened;
    EMail1->ListBox1->setCurrentRow(1);
    EMail1->SaveAttBtn->click();
    EXPECT_EQ(saved("same.txt"), "second");
    EMail1->ListBox1->setCurrentRow(0);
    EMail1->ListBox1DblClick();
    EXPECT_EQ(saved("same.txt"), "first");
    EXPECT_EQ(opened.paths, QStringList{dataPath("EMailAttm/same.txt")});
    EMail1->ListBox1->setCurrentRow(1);
    EMail1->ListBox1DblClick();
    EXPECT_EQ(saved("same.txt"), "second");
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(Email1ReceiveTest, TheEmptyLastRowDoesNothingAndAFailedFetchIsReportedOnce) {
    server.drop("alice", simpleMail("one"));
    server.drop("alice", simpleMail("two"));
    receive();
    click(0);
    ASSERT_EQ(EMail1->Edit4->text(), "one");

    click(2);  // the empty last row
    EXPECT_EQ(EMail1->Edit4->text(), "one");
    EXPECT_EQ(EMail1->Msg.subject, "one");
    click(1);
    EXPECT_EQ(EMail1->Edit4->text(), "two");
    EXPECT_TRUE(dialogs.errors.isEmpty());

    // A send ends the session; the next click opens another.
    EMail1->Transport = [](const mail::SendOrder&) { return QString(); };
    EMail1->SendBtnClick();  // compose
    EMail1->Edit2->setText("bob@example.org");
    EMail1->SendBtnClick();  // send
    settle();
    ASSERT_EQ(EMail1->Label9->text(), " - New Message Sent - ");
    click(0);
    EXPECT_EQ(EMail1->Edit4->text(), "one");
    EXPECT_TRUE(dialogs.errors.isEmpty());

    // The mailbox changed behind the list: the click says so once and shows nothing stale.
    server.clear();
    server.drop("alice", simpleMail("other"));
    EMail1->closeReceiveSession();
    click(0);
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains("Receive")) << dialogs.errors[0].toStdString();
    EXPECT_EQ(EMail1->Edit4->text(), "");
    EXPECT_EQ(EMail1->Memo1->toPlainText(), "");  // what View would write
    EXPECT_TRUE(EMail1->Msg.from.isEmpty());

    receive();
    click(0);
    EXPECT_EQ(EMail1->Edit4->text(), "other");
    EXPECT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(server.storedCount("alice"), 1);
}

TEST_F(Email1ReceiveTest, AMailboxClaimingTwoBillionMessagesListsTheFirstHundredThousand) {
    ScriptedPop3Server claims(ScriptedPop3Server::Fault::ClaimsTwoBillion);
    mail::currentAccount().POP_PORT = claims.port();
    receive();
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("|").toStdString();
    EXPECT_EQ(EMail1->FMsgCount, 2'000'000'000);
    const QAbstractItemModel* grid = EMail1->StringGrid1->model();
    ASSERT_EQ(grid->rowCount(), 100'001);
    EXPECT_EQ(grid->index(99'999, 2).data(), "100000");
    EXPECT_EQ(claims.commands().last(), "TOP 100000 0");
    EXPECT_EQ(EMail1->Label1->text(),
              "The mailbox holds 2000000000 messages; only the first 100000 are listed.");

    // A mailbox listed whole takes the note away.
    server.drop("alice", simpleMail("one"));
    mail::currentAccount().POP_PORT = server.plainPort();
    receive();
    EXPECT_EQ(EMail1->StringGrid1->model()->rowCount(), 2);
    EXPECT_EQ(EMail1->Label1->text(), "");
}

TEST_F(Email1ReceiveTest, ALoginFailureIsReportedOnceAndKeepsTheRows) {
    server.drop("alice", simpleMail("one"));
    receive();
    EMail1->Label9->setText("before");
    mail::currentAccount().POP_PASSWORD = "wrong";
    receive();
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors.first().contains("PASS")) << dialogs.errors.first().toStdString();
    EXPECT_EQ(EMail1->Label9->text(), "before");
    EXPECT_EQ(EMail1->StringGrid1->model()->rowCount(), 2);
    EXPECT_FALSE(EMail1->busy());
    EXPECT_FALSE(EMail1->AniIndicator1->isVisible());
}

TEST_F(Email1ReceiveTest, ATrickledReceiveLeavesTheMainWindowTypingAndCancelEndsIt) {
    server.drop("alice", simpleMail("one"));
    receive();
    ScriptedPop3Server trickling(ScriptedPop3Server::Fault::TrickleTop);
    mail::currentAccount().POP_PORT = trickling.port();
    EMail1->ReceiveBtn->click();
    ASSERT_TRUE(EMail1->busy());
    EXPECT_TRUE(EMail1->CancelBtn->isEnabled());
    EXPECT_FALSE(EMail1->ReceiveBtn->isEnabled());

    // Keys reach the main window's address box through the event queue, as a user's do.
    QLineEdit* address = mainWindow().addressBox()->lineEdit();
    address->clear();
    for (const QChar key : QStringLiteral("quill"))
        QCoreApplication::postEvent(address, new QKeyEvent(QEvent::KeyPress, Qt::Key_unknown,
                                                           Qt::NoModifier, QString(key)));
    EXPECT_TRUE(QTest::qWaitFor([address] { return address->text() == "quill"; }, 5000))
        << address->text().toStdString();
    EXPECT_TRUE(EMail1->busy()) << "the server is still trickling";

    EMail1->CancelBtn->click();
    settle();
    EXPECT_EQ(EMail1->Label1->text(), "Receiving cancelled.");
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("|").toStdString();
    EXPECT_TRUE(EMail1->ReceiveBtn->isEnabled());

    // The list takes the next Receive and its clicks.
    mail::currentAccount().POP_PORT = server.plainPort();
    receive();
    click(0);
    EXPECT_EQ(EMail1->Edit4->text(), "one");
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("|").toStdString();
}

TEST_F(Email1ReceiveTest, ClosingTheProgramDuringAReceiveGivesItUpQuietly) {
    QTcpServer silent;  // takes the connection and never greets
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    mail::currentAccount().POP_PORT = silent.serverPort();
    EMail1->ReceiveBtnClick();
    ASSERT_TRUE(EMail1->busy());
    QElapsedTimer clock;
    clock.start();
    stopApp();
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(Email1ReceiveTest, ViewWritesThePageAndOpensItInAScriptlessTab) {
    EMail1->Memo1->setPlainText(
        "<html><head><title>mail</title></head><body>"
        "<script>document.title = 'script ran';</script>\xC3\xA4</body></html>");
    const int tabs = mainWindow().browserTabs()->count();
    mainWindow().addressBox()->setEditText("typed before");
    EMail1->ViewBtn->click();
    EXPECT_TRUE(fileBytes("a.htm").contains("\n<html><head><title>mail</title>"));
    ASSERT_EQ(mainWindow().browserTabs()->count(), tabs + 1);
    EXPECT_EQ(mainWindow().addressBox()->currentText(), "typed before");
    EXPECT_EQ(mainWindow().addressBox()->count(), 0) << "the page's address stays out of the list";
    WebView* view = mainWindow().activeView();
    ASSERT_TRUE(view);
    QSignalSpy loaded(view, &WebView::navigateComplete);
    ASSERT_TRUE(loaded.wait(20000));
    EXPECT_EQ(view->url(), QUrl::fromLocalFile(dataPath("a.htm")));
    EXPECT_EQ(engineViewOf(view)->title(), "mail");

    EMail1->Memo1->clear();
    EMail1->ViewBtn->click();
    EXPECT_FALSE(fileBytes("a.htm").contains("<html>"));
    EXPECT_EQ(mainWindow().browserTabs()->count(), tabs + 2);

    // A page file that cannot be written is reported, and no tab opens.
    QFile::remove(dataPath("a.htm"));
    ASSERT_TRUE(QDir(dataFolder.path()).mkdir("a.htm"));
    EMail1->ViewBtn->click();
    EXPECT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(mainWindow().browserTabs()->count(), tabs + 2);
}

}  // namespace
}  // namespace quillon::testing

#include "mail_receive_test.moc"
