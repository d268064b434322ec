/*
 * Tests the page-source window HTMLView1 against a local HttpServer. SetUp starts the app and
 * registers "/page". fetched starts a fetch and waits for fetchFinished, so every check runs after
 * the fetch has ended, whether it succeeded or failed. The cases cover the caption, raw text kept,
 * re-fetch of the active tab, error reports, cookies, timeouts, closing mid-fetch, charset
 * decoding, and forwarding the source to EMail1.
 */
#include "help/page_source.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTcpServer>
#include <QWindow>

#include "app/forms.h"
#include "platform/text/source_view.h"
#include "tests/pagesource/http_server.h"
#include "tests/support/app_fixture.h"
#include "tests/support/qt_printers.h"

using quillon::testing::AppFixture;
using quillon::testing::HttpServer;

namespace {

// A page with CRLF line ends and non-ASCII bytes, served as UTF-8.
const QByteArray kPage = "<html>\r\n<body><b>bold</b> &amp; \xc3\xa9</body>\r\n</html>\r\n";

class PageSourceTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        startApp();
        server.answer("/page", "200 OK", kPage, "Content-Type: text/html; charset=utf-8\r\n");
    }

    // Runs a fetch to its end; false when it did not end in time.
    bool fetched(const std::function<void()>& start, int timeoutMs = 15000) {
        QSignalSpy finished(HTMLView1, &SourceWindow::fetchFinished);
        start();
        // Checks the count first because fetchFinished may already have been emitted inside start.
        return finished.count() > 0 || finished.wait(timeoutMs);
    }
    bool fetched(const QString& address) {
        // The window is shown before fetching, as the Source button does, so closing it later has
        // something to close.
        HTMLView1->show();
        return fetched([&] { HTMLView1->FetchSource(address, "View Web Page Source for - "); });
    }

    static QString caption() { return HTMLView1->windowHandle()->title(); }

    void openTab(const QString& address) {
        mainWindow().addressBox()->setEditText(address);
        mainWindow().button("GoBtn")->click();
    }

    HttpServer server;
};

TEST_F(PageSourceTest, SourceShowsTheBodyAsReceivedUnderTheAddressCaption) {
    const QString address = server.address("/page");
    openTab(address);
    ASSERT_TRUE(fetched([] { mainWindow().button("SourceBtn")->click(); }));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    EXPECT_TRUE(HTMLView1->isVisible());
    EXPECT_EQ(HTMLView1->SourceText(), QString::fromUtf8(kPage)) << "CRLF kept, nothing rendered";
    EXPECT_EQ(HTMLView1->Memo1->toPlainText(), QString::fromUtf8(kPage));
    // Three CRLF-ended lines give four rows, the last one empty.
    EXPECT_EQ(HTMLView1->Memo1->lines().rowCount(), 4) << "three lines and the empty one after";
    EXPECT_EQ(caption(), "View Web Page Source for - " + address);
    EXPECT_EQ(HTMLView1->size(), QSize(640, 480));

    const QByteArray request = server.requests.last();
    EXPECT_TRUE(request.startsWith("GET /page HTTP/1.1"));
    EXPECT_EQ(HttpServer::header(request, "User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(HttpServer::header(request, "Accept"),
              "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
}

TEST_F(PageSourceTest, ALargePageEndsUpWholeInTheMemo) {
    QByteArray page;
    // Appends lines until the page reaches at least 300 KiB.
    for (int line = 0; page.size() < 300 * 1024; ++line)
        page += "<p>line " + QByteArray::number(line) + " of a long page</p>\r\n";
    server.answer("/large", "200 OK", page);
    QSignalSpy shown(HTMLView1, &SourceWindow::sourceShown);
    ASSERT_TRUE(fetched(server.address("/large")));
    EXPECT_EQ(shown.count(), 1);
    // The page is pure ASCII and declares no charset, so Latin-1 gives the same text.
    EXPECT_EQ(HTMLView1->SourceText(), QString::fromLatin1(page));
    EXPECT_EQ(HTMLView1->Memo1->toPlainText(), QString::fromLatin1(page));
}

TEST_F(PageSourceTest, EverySourcePressFetchesTheActiveTabAgain) {
    server.answer("/a", "200 OK", "page a");
    server.answer("/b", "200 OK", "page b");
    openTab(server.address("/a"));
    openTab(server.address("/b"));
    ASSERT_TRUE(fetched([] { mainWindow().button("SourceBtn")->click(); }));
    EXPECT_EQ(HTMLView1->SourceText(), "page b");

    // Returns to the first tab and changes its answer, so the new text proves the page was fetched
    // again.
    mainWindow().browserTabs()->setCurrentIndex(0);
    server.answer("/a", "200 OK", "page a, changed");
    ASSERT_TRUE(fetched([] { mainWindow().button("SourceBtn")->click(); }));
    EXPECT_EQ(HTMLView1->SourceText(), "page a, changed");
    EXPECT_EQ(caption(), "View Web Page Source for - " + server.address("/a"));
}

TEST_F(PageSourceTest, AFailedFetchIsReportedAndKeepsTheSourceAndCaptionShown) {
    ASSERT_TRUE(fetched(server.address("/page")));
    const QString shownCaption = caption();
    server.answer("/moved", "302 Found", "", "Location: /target\r\n");
    server.answer("/target", "200 OK", "not to be fetched");
    server.answer("/missing", "404 Not Found", "no such page");
    server.answer("/broken", "500 Internal Server Error", "broken");
    // Listening and then closing yields a port that refuses connections. "onnect" matches the
    // error whether it is capitalised or not.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    const QString closedAddress = QString("http://127.0.0.1:%1/").arg(closed.serverPort());
    closed.close();

    struct Case {
        QString address;
        QString cause;  // a part of the error text
    };
    const Case cases[] = {{server.address("/moved"), "302 Found"},
                          {server.address("/missing"), "404 Not Found"},
                          {server.address("/broken"), "500 Internal Server Error"},
                          {closedAddress, "onnect"},
                          {"File:" + dataPath("Options.cds"), "only http and https"},
                          {"file:///etc/hostname", "only http and https"},
                          {"ftp://127.0.0.1/", "only http and https"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        dialogs.errors.clear();
        ASSERT_TRUE(fetched(c.address));
        ASSERT_EQ(dialogs.errors.size(), 1);
        EXPECT_TRUE(dialogs.errors[0].contains(c.address)) << dialogs.errors[0].toStdString();
        EXPECT_TRUE(dialogs.errors[0].contains(c.cause)) << dialogs.errors[0].toStdString();
        // A failed fetch leaves the earlier source and caption in place and hides the busy
        // indicator.
        EXPECT_EQ(HTMLView1->SourceText(), QString::fromUtf8(kPage));
        EXPECT_EQ(caption(), shownCaption);
        EXPECT_FALSE(HTMLView1->Busy->isVisibleTo(HTMLView1));
    }
    EXPECT_FALSE(server.requestedPaths.contains("/target")) << "redirects are not followed";
}

TEST_F(PageSourceTest, CookiesLastForTheWindowsLife) {
    server.answer("/login", "200 OK", "in", "Set-Cookie: session=abc123; Path=/\r\n");
    server.answer("/after", "200 OK", "after");
    ASSERT_TRUE(fetched(server.address("/login")));
    EXPECT_TRUE(HttpServer::header(server.requests.last(), "Cookie").isEmpty());
    ASSERT_TRUE(fetched(server.address("/after")));
    EXPECT_EQ(HttpServer::header(server.requests.last(), "Cookie"), "session=abc123");
}

TEST_F(PageSourceTest, AServerThatNeverAnswersIsReportedWithinTheLimit) {
    // Cuts the limit to 2 seconds; the 6-second bound leaves room for slow machines.
    HTMLView1->Limits.totalSeconds = 2;
    QElapsedTimer clock;
    clock.start();
    bool busyWhileWaiting = false;
    ASSERT_TRUE(fetched([&] {
        HTMLView1->FetchSource(server.address("/silent"), "View Web Page Source for - ");
        // Read right after FetchSource returns, while "/silent" is still pending.
        busyWhileWaiting = HTMLView1->Busy->isVisibleTo(HTMLView1);
    }));
    EXPECT_TRUE(busyWhileWaiting);
    EXPECT_LT(clock.elapsed(), 6000);
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains("imeout")) << dialogs.errors[0].toStdString();
}

TEST_F(PageSourceTest, ClosingTheWindowGivesUpTheFetchQuietly) {
    ASSERT_TRUE(fetched(server.address("/page")));
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(fetched([&] {
        HTMLView1->FetchSource(server.address("/silent"), "View Web Page Source for - ");
        // Closing straight after starting must end the fetch without an error and keep the earlier
        // source.
        HTMLView1->close();
    }));
    EXPECT_LT(clock.elapsed(), 5000) << "well before the 30 s limit";
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    EXPECT_EQ(HTMLView1->SourceText(), QString::fromUtf8(kPage));
}

TEST_F(PageSourceTest, TheTextIsDecodedByTheResponsesCharset) {
    struct Case {
        QByteArray contentType;
        QByteArray body;
        QString shown;
    };
    // The same text is sent four ways: as Latin-1 declared, as UTF-8 with a quoted charset, with
    // no charset, and with an unknown one. The last two must still show the UTF-8 body decoded as
    // UTF-8.
    const Case cases[] = {{"text/html; charset=ISO-8859-1", "caf\xe9", "caf\u00e9"},
                          {"text/html; charset=\"utf-8\"", "caf\xc3\xa9", "caf\u00e9"},
                          {"text/html", "caf\xc3\xa9", "caf\u00e9"},
                          {"text/html; charset=no-such-set", "caf\xc3\xa9", "caf\u00e9"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contentType.toStdString());
        server.answer("/text", "200 OK", c.body, "Content-Type: " + c.contentType + "\r\n");
        ASSERT_TRUE(fetched(server.address("/text")));
        EXPECT_EQ(HTMLView1->SourceText(), c.shown);
    }
}

TEST_F(PageSourceTest, EMailHandsTheSourceToTheMailWindowAsAForward) {
    const std::pair<QString, QString> texts[] = {
        {"", "SOURCE"}, {"one line", "SOURCE"}, {"first\nsecond\nthird", "SOURCE\nsecond\nthird"}};
    for (const auto& [mail, expected] : texts)
        EXPECT_EQ(quillon::pagesource::withSourceAsFirstLine(mail, "SOURCE"), expected);

    server.answer("/src", "200 OK", "<p>line 1</p>\r\n<p>line 2</p>");
    ASSERT_TRUE(fetched(server.address("/src")));
    EMail1->Memo1->setPlainText("old first\nkept");
    EMail1->Edit4->setText("Subject stays");
    EMail1->Msg.body = "received body";
    HTMLView1->EMailBtn->click();
    EXPECT_TRUE(EMail1->isVisible());
    // The CRLF line ends become "\n". The old first line is replaced and "kept" stays. The
    // received body is cleared, the subject is untouched, and focus goes to Edit2.
    EXPECT_EQ(EMail1->Memo1->toPlainText(), "<p>line 1</p>\n<p>line 2</p>\nkept");
    EXPECT_EQ(EMail1->SendBtn->text(), "Send");
    EXPECT_EQ(EMail1->EMAIL_MODE, "N");
    EXPECT_EQ(EMail1->Label9->text(), " - Forward Message - ");
    EXPECT_EQ(EMail1->REPLYFORWRD_FLG, "F");
    EXPECT_TRUE(EMail1->Msg.body.isEmpty());
    EXPECT_EQ(EMail1->Edit4->text(), "Subject stays");
    EXPECT_EQ(EMail1->focusWidget(), EMail1->Edit2);
}

}  // namespace
