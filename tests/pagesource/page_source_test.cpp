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

#include "help/source_window.h"
#include "mail/engine/mail_window.h"
#include "mainwindow/main_window.h"
#include "platform/text/source_view.h"
#include "tests/pagesource/http_server.h"
#include "tests/support/app_fixture.h"
#include "tests/support/mail_window_driver.h"
#include "tests/support/qt_printers.h"
#include "tests/support/source_window_driver.h"

using quillon::testing::AppFixture;
using quillon::testing::HttpServer;
using quillon::testing::SourceWindowDriver;
using quillon::testing::WindowDriver;

namespace {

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
        QSignalSpy finished(&source(), &SourceWindow::fetchFinished);
        start();
        return finished.count() > 0 || finished.wait(timeoutMs);
    }
    bool fetched(const QString& address) { return driver().fetch(address); }

    WindowDriver mainWindow() const { return WindowDriver(app->mainWindow()); }
    SourceWindow& source() const { return app->sourceWindow(); }
    SourceWindowDriver driver() const { return SourceWindowDriver(source()); }
    QString caption() const { return driver().caption(); }

    void openTab(const QString& address) {
        mainWindow().type("Edit1", address);
        mainWindow().press("GoBtn");
    }

    HttpServer server;
};

TEST_F(PageSourceTest, SourceShowsTheBodyAsReceivedUnderTheAddressCaption) {
    const QString address = server.address("/page");
    openTab(address);
    ASSERT_TRUE(fetched([this] { mainWindow().press("SourceBtn"); }));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    EXPECT_TRUE(source().isVisible());
    EXPECT_EQ(source().sourceText(), QString::fromUtf8(kPage)) << "CRLF kept, nothing rendered";
    EXPECT_EQ(driver().shownSource(), QString::fromUtf8(kPage));
    EXPECT_EQ(driver().shownRows(), 4) << "three lines and the empty one after";
    EXPECT_EQ(caption(), "View Web Page Source for - " + address);
    EXPECT_EQ(source().size(), QSize(640, 480));

    const QByteArray request = server.requests.last();
    EXPECT_TRUE(request.startsWith("GET /page HTTP/1.1"));
    EXPECT_EQ(HttpServer::header(request, "User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(HttpServer::header(request, "Accept"),
              "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
}

TEST_F(PageSourceTest, ALargePageEndsUpWholeInTheMemo) {
    QByteArray page;
    for (int line = 0; page.size() < 300 * 1024; ++line)
        page += "<p>line " + QByteArray::number(line) + " of a long page</p>\r\n";
    server.answer("/large", "200 OK", page);
    QSignalSpy shown(&source(), &SourceWindow::sourceShown);
    ASSERT_TRUE(fetched(server.address("/large")));
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(source().sourceText(), QString::fromLatin1(page));
    EXPECT_EQ(driver().shownSource(), QString::fromLatin1(page));
}

TEST_F(PageSourceTest, EverySourcePressFetchesTheActiveTabAgain) {
    server.answer("/a", "200 OK", "page a");
    server.answer("/b", "200 OK", "page b");
    openTab(server.address("/a"));
    openTab(server.address("/b"));
    ASSERT_TRUE(fetched([this] { mainWindow().press("SourceBtn"); }));
    EXPECT_EQ(source().sourceText(), "page b");

    mainWindow().find<QTabWidget>("TabControl2")->setCurrentIndex(0);
    server.answer("/a", "200 OK", "page a, changed");
    ASSERT_TRUE(fetched([this] { mainWindow().press("SourceBtn"); }));
    EXPECT_EQ(source().sourceText(), "page a, changed");
    EXPECT_EQ(caption(), "View Web Page Source for - " + server.address("/a"));
}

TEST_F(PageSourceTest, AFailedFetchIsReportedAndKeepsTheSourceAndCaptionShown) {
    ASSERT_TRUE(fetched(server.address("/page")));
    const QString shownCaption = caption();
    server.answer("/moved", "302 Found", "", "Location: /target\r\n");
    server.answer("/target", "200 OK", "not to be fetched");
    server.answer("/missing", "404 Not Found", "no such page");
    server.answer("/broken", "500 Internal Server Error", "broken");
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
        EXPECT_EQ(source().sourceText(), QString::fromUtf8(kPage));
        EXPECT_EQ(caption(), shownCaption);
        EXPECT_FALSE(driver().busyShown());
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
    quillon::pagesource::FetchLimits limits;
    limits.totalSeconds = 2;
    source().setFetchLimits(limits);
    QElapsedTimer clock;
    clock.start();
    bool busyWhileWaiting = false;
    ASSERT_TRUE(fetched([&] {
        source().fetchSource(server.address("/silent"), "View Web Page Source for - ");
        busyWhileWaiting = driver().busyShown();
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
        source().fetchSource(server.address("/silent"), "View Web Page Source for - ");
        source().close();
    }));
    EXPECT_LT(clock.elapsed(), 5000) << "well before the 30 s limit";
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    EXPECT_EQ(source().sourceText(), QString::fromUtf8(kPage));
}

TEST_F(PageSourceTest, TheTextIsDecodedByTheResponsesCharset) {
    struct Case {
        QByteArray contentType;
        QByteArray body;
        QString shown;
    };
    const Case cases[] = {{"text/html; charset=ISO-8859-1", "caf\xe9", "caf\u00e9"},
                          {"text/html; charset=\"utf-8\"", "caf\xc3\xa9", "caf\u00e9"},
                          {"text/html", "caf\xc3\xa9", "caf\u00e9"},
                          {"text/html; charset=no-such-set", "caf\xc3\xa9", "caf\u00e9"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contentType.toStdString());
        server.answer("/text", "200 OK", c.body, "Content-Type: " + c.contentType + "\r\n");
        ASSERT_TRUE(fetched(server.address("/text")));
        EXPECT_EQ(source().sourceText(), c.shown);
    }
}

TEST_F(PageSourceTest, EMailHandsTheSourceToTheMailWindowAsAForward) {
    const std::pair<QString, QString> texts[] = {
        {"", "SOURCE"}, {"one line", "SOURCE"}, {"first\nsecond\nthird", "SOURCE\nsecond\nthird"}};
    for (const auto& [mail, expected] : texts)
        EXPECT_EQ(quillon::pagesource::withSourceAsFirstLine(mail, "SOURCE"), expected);

    server.answer("/src", "200 OK", "<p>line 1</p>\r\n<p>line 2</p>");
    ASSERT_TRUE(fetched(server.address("/src")));
    const quillon::testing::MailWindowDriver mail(*app);
    mail.messageBox()->setPlainText("old first\nkept");
    mail.subjectBox()->setText("Subject stays");
    mail.mailWindow().setShownMessage(
        {"them@example.test", "me@example.test", "Re", "received body"});
    driver().press("EMailBtn");
    EXPECT_TRUE(mail.window().isVisible());
    EXPECT_EQ(mail.messageBox()->toPlainText(), "<p>line 1</p>\n<p>line 2</p>\nkept");
    EXPECT_EQ(mail.button("SendBtn")->text(), "Send");
    EXPECT_EQ(mail.mailWindow().mode(), quillon::mail::MailMode::Compose);
    EXPECT_EQ(mail.modeLabel()->text(), " - Forward Message - ");
    EXPECT_EQ(mail.mailWindow().composition(), quillon::mail::Composition::Forward);
    EXPECT_TRUE(mail.mailWindow().shownMessage().body.isEmpty());
    EXPECT_EQ(mail.subjectBox()->text(), "Subject stays");
    EXPECT_EQ(mail.window().focusWidget(), mail.toBox());
}

}  // namespace
