#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "mail/engine/mail_window.h"
#include "mainwindow/main_window.h"
#include "platform/web/engine_web_view.h"
#include "tests/support/mail_window_driver.h"
#include "tests/support/qt_printers.h"
#include "tests/tabs/tabs_fixture.h"

using quillon::WebView;
using quillon::testing::TabsFixture;
using quillon::testing::waitUntil;

namespace {

// A server on 127.0.0.1 that answers nothing and remembers the first line of every request
// (a connection that sends nothing is kept as an empty line).
class RecordingServer : public QObject {
public:
    RecordingServer() {
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                requests << QString();
                const qsizetype index = requests.size() - 1;
                connect(socket, &QTcpSocket::readyRead, this, [this, socket, index] {
                    const QByteArray head = socket->readAll();
                    requests[index] = QString::fromUtf8(head.left(head.indexOf("\r\n")));
                });
            }
        });
    }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(server.serverPort()); }

    QStringList requests;

private:
    QTcpServer server;
};

class MailPageTest : public TabsFixture {
protected:
    // A mail that tries every way out: script, image, style, fetch, socket, and a frame with
    // and a refresh to a local file.
    QString hostileMail() const {
        const QString host = recorder.host();
        return "<html><head><title>mail</title>"
               "<meta http-equiv=\"refresh\" content=\"0;url=file://" +
               secretFile +
               "\">"
               "<link rel=stylesheet href=\"http://" +
               host +
               "/css\"></head><body><p>Hello</p>"
               "<img src=\"http://" +
               host + "/img\"><iframe src=\"file://" + secretFile +
               "\"></iframe>"
               "<script>document.title = 'script ran';"
               "fetch('http://" +
               host + "/fetch');new WebSocket('ws://" + host +
               "/ws');</script>"
               "<div style=\"background:url(http://" +
               host + "/bg)\">x</div></body></html>";
    }

    static WebView* activeView() { return mainWindow().activeView(); }

    // How often the page shows the secret file's text, frames included.
    static int secretMatches(WebView* view) {
        int matches = -1;
        engineViewOf(view)->page()->findText(
            "TOPSECRET-7f3a", {},
            [&](const QWebEngineFindTextResult& result) { matches = result.numberOfMatches(); });
        waitUntil([&] { return matches >= 0; });
        return matches;
    }

    static bool loaded(WebView* view) {
        return waitUntil([&] {
            return engineViewOf(view)->page()->isLoading() == false &&
                   engineViewOf(view)->title() != "";
        });
    }

    RecordingServer recorder;
    QString secretFile = writeDataFile("Secret.cds", "TOPSECRET-7f3a");
};

TEST_F(MailPageTest, AViewedMailStaysInertInItsTabAndWhenGoOpensItAgain) {
    quillon::testing::MailWindowDriver(*app).messageBox()->setPlainText(hostileMail());
    mainWindow().addressBox()->setEditText("http://" + server.host() + "/typed");
    quillon::testing::MailWindowDriver(*app).button("ViewBtn")->click();
    ASSERT_EQ(tabCount(), 1);
    EXPECT_EQ(mainWindow().addressBox()->currentText(), "http://" + server.host() + "/typed");
    EXPECT_EQ(mainWindow().addressBox()->findText(QString("a.htm"), Qt::MatchEndsWith), -1);
    WebView* viewed = activeView();
    ASSERT_TRUE(loaded(viewed));

    // Go on the same address opens the page in an ordinary tab, where script is allowed.
    go("File:" + dataPath("a.htm"));
    ASSERT_EQ(tabCount(), 2);
    WebView* reopened = activeView();
    ASSERT_NE(reopened, viewed);
    ASSERT_TRUE(loaded(reopened));

    // The socket and the refresh would come a little later.
    waitUntil([] { return false; }, 1500);
    EXPECT_EQ(recorder.requests, QStringList());
    for (WebView* view : {viewed, reopened}) {
        EXPECT_EQ(engineViewOf(view)->title(), "mail");
        EXPECT_EQ(secretMatches(view), 0);
    }
}

TEST_F(MailPageTest, TheMailsTabNeverPutsItsAddressInTheAddressBox) {
    const QString typed = "http://" + server.host() + "/typed";
    go(typed);
    quillon::testing::MailWindowDriver(*app).messageBox()->setPlainText("<p>mail</p>");
    quillon::testing::MailWindowDriver(*app).button("ViewBtn")->click();
    ASSERT_EQ(tabCount(), 2);
    mainWindow().browserTabs()->setCurrentIndex(0);
    mainWindow().browserTabs()->setCurrentIndex(1);
    EXPECT_EQ(mainWindow().addressBox()->currentText(), typed);
    EXPECT_EQ(mainWindow().addressBox()->count(), 1);
    // The rest of the program still knows which page is shown.
    EXPECT_EQ(mainWindow().window().shownPage().address, "File:" + dataPath("a.htm"));
    EXPECT_EQ(mainWindow().statusLine()->text(), "File:" + dataPath("a.htm"));
}

TEST_F(MailPageTest, WithoutThePolicyALocalPageStillReadsNoOtherFileButItsSocketGetsOut) {
    // The same page as a file of the user's: script runs there, which shows that the server
    // above would have seen a socket, and that the frame and the refresh fail on their own.
    writeDataFile("plain.htm", hostileMail().toUtf8());
    go("File:" + dataPath("plain.htm"));
    ASSERT_TRUE(loaded(activeView()));
    EXPECT_TRUE(waitUntil([&] { return recorder.requests.contains("GET /ws HTTP/1.1"); }));
    EXPECT_EQ(engineViewOf(activeView())->title(), "script ran");
    EXPECT_EQ(secretMatches(activeView()), 0);
    EXPECT_EQ(activeView()->url(), QUrl::fromLocalFile(dataPath("plain.htm")));
}

TEST(LocalPageRedirects, ALocalPageMayLoadOnlyItselfAgainWithoutAClick) {
    const QUrl page = QUrl::fromLocalFile("/data/a.htm");
    const struct {
        QUrl from;
        QUrl to;
        bool allowed;
    } cases[] = {
        {page, QUrl::fromLocalFile("/data/Passwords.cds"), false},
        {page, QUrl("file:///etc/hostname"), false},
        {page, QUrl::fromLocalFile("/data/a.htm"), true},
        {page, QUrl("file:///data/a.htm#top"), true},
        // Remote addresses stay with the engine's rule for local pages (nothing remote).
        {page, QUrl("http://127.0.0.1/x"), true},
        {QUrl("http://127.0.0.1/"), QUrl("http://127.0.0.1/other"), true},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(quillon::pageMayRedirect(row.from, row.to), row.allowed)
            << row.to.toString().toStdString();
    }
}

}  // namespace
