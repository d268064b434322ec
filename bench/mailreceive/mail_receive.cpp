// Receive in the mail window of a 1000-message mailbox on a local dovecot to a filled list, beside
// the curl command line fetching the same 1000 header blocks in one run; and retrieving and showing
// one 20 MiB message, with the longest pause of the window's event loop while it comes in.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/guarded_application.h"
#include "mail/account_current.h"
#include "mail/engine/mail_window.h"
#include "tests/support/pop3_test_server.h"

namespace {

using quillon::testing::Pop3TestServer;

constexpr int kMailboxSize = 1000;

// The number appears in the return path, the Received id, the Message-ID and the subject, so each
// of the 1 000 messages differs.
QByteArray typicalMail(int number) {
    QByteArray mail = "Return-Path: <sender" + QByteArray::number(number) +
                      "@example.org>\r\n"
                      "Received: from mx.example.org (mx.example.org [192.0.2.1])\r\n"
                      "\tby mail.example.net with ESMTPS id 4Abc" +
                      QByteArray::number(number) +
                      "\r\n"
                      "\tfor <alice@example.net>; Tue, 01 Dec 2026 13:05:09 +0000\r\n"
                      "Message-ID: <" +
                      QByteArray::number(number) +
                      ".1234@example.org>\r\n"
                      "Date: Tue, 01 Dec 2026 13:05:09 +0000\r\n"
                      "From: =?UTF-8?Q?J=C3=B6rg_Sender?= <sender@example.org>\r\n"
                      "To: Alice <alice@example.net>\r\n"
                      "Subject: =?UTF-8?Q?Gr=C3=BC=C3=9Fe?= number " +
                      QByteArray::number(number) +
                      "\r\n"
                      "MIME-Version: 1.0\r\n"
                      "Content-Type: text/plain; charset=utf-8\r\n"
                      "Content-Transfer-Encoding: 8bit\r\n\r\n";
    // Forty body lines follow the headers.
    for (int line = 0; line < 40; ++line)
        mail += "A line of the message body, number " + QByteArray::number(line) + ".\r\n";
    return mail;
}

// The 20 MiB attachment grows to about 26.7 MiB in base64, wrapped into 76-character lines.
QByteArray twentyMiBMail() {
    QByteArray attachment(20 * 1024 * 1024, '\0');
    for (int i = 0; i < attachment.size(); ++i) attachment[i] = char((i * 7919) >> 3);
    QByteArray encoded = attachment.toBase64();
    QByteArray wrapped;
    // Reserves two extra bytes per 76 characters for each line's CRLF.
    wrapped.reserve(encoded.size() + encoded.size() / 38);
    // The last line may be shorter than 76 characters.
    for (qsizetype i = 0; i < encoded.size(); i += 76) wrapped += encoded.mid(i, 76) + "\r\n";
    return "From: a@example.org\r\nTo: alice@example.net\r\nSubject: big\r\n"
           "Date: Tue, 01 Dec 2026 13:05:09 +0000\r\nMIME-Version: 1.0\r\n"
           "Content-Type: multipart/mixed; boundary=\"b\"\r\n\r\n--b\r\n"
           "Content-Type: text/plain\r\n\r\nA photo.\r\n--b\r\n"
           "Content-Type: image/jpeg\r\nContent-Transfer-Encoding: base64\r\n"
           "Content-Disposition: attachment; filename=\"photo.jpg\"\r\n\r\n" +
           wrapped + "--b--\r\n";
}

// Set by main before any benchmark runs; server() dereferences it without a check.
Pop3TestServer* runningServer = nullptr;

Pop3TestServer& server() { return *runningServer; }

// The mail window of the program, its current account on the local dovecot.
std::unique_ptr<MailWindow> mailWindow() {
    // The shared current account is pointed at the local server on every call, before the window
    // is made.
    quillon::mail::CurrentAccount& account = quillon::mail::currentAccount();
    account.popServer = "127.0.0.1";
    account.popPort = server().plainPort();
    account.popAccount = "alice";
    account.popPassword = "alicepw";
    // Static, so the folder and the accounts outlive every window made here.
    static QTemporaryDir accountsFolder;  // the window reads its (empty) accounts when shown
    static quillon::mail::MailAccounts accounts(
        [] { return accountsFolder.filePath("EMailCfg.cds"); });
    auto window = std::make_unique<MailWindow>(accounts);
    window->show();
    // Only warns, so the benchmark goes on even when the window did not appear.
    if (!QTest::qWaitForWindowExposed(window.get())) qWarning("mail window not shown");
    return window;
}

// What the user presses and reads, found by name as the tests' drivers find them.
void pressReceive(MailWindow& window) { window.findChild<QPushButton*>("ReceiveBtn")->click(); }
QTableView* messagesGrid(MailWindow& window) {
    return window.findChild<QTableView*>("StringGrid1");
}
QListWidget* attachmentList(MailWindow& window) {
    return window.findChild<QListWidget*>("ListBox1");
}
// Clicks the centre of the first cell, in viewport coordinates, as a user would.
void clickFirstMessage(MailWindow& window) {
    QTableView* grid = messagesGrid(window);
    const QRect cell = grid->visualRect(grid->model()->index(0, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// Receive and a click on the list run on the mail worker: this waits until the job ended.
bool settled(const MailWindow& window) {
    // Polls up to 120 s for the window to leave its busy state.
    return QTest::qWaitFor([&window] { return !window.busy(); }, 120'000);
}

void BM_Receive1000ToList(benchmark::State& state) {
    // The mailbox is emptied and refilled with the 1 000 messages once, before the loop.
    server().clear();
    for (int i = 1; i <= kMailboxSize; ++i) server().drop("alice", typicalMail(i));
    const auto window = mailWindow();
    for (auto _ : state) {
        pressReceive(*window);
        if (!settled(*window)) state.SkipWithError("receive did not end");
        QCoreApplication::processEvents();  // the filled list painted
    }
    // Checked once, after the last iteration, against the grid's row count.
    if (messagesGrid(*window)->model()->rowCount() != kMailboxSize + 1) {
        state.SkipWithError("list not filled");
    }
}

void BM_CurlFetches1000Headers(benchmark::State& state) {
    QTemporaryDir folder;
    QFile config(folder.filePath("curl.conf"));
    config.open(QIODevice::WriteOnly);
    const QByteArray url = "pop3://127.0.0.1:" + QByteArray::number(server().plainPort()) + "/";
    for (int i = 1; i <= kMailboxSize; ++i) {
        // "next" separates the blocks, so curl fetches each message with its own URL, user and
        // request.
        if (i > 1) config.write("next\n");
        // TOP n 0 asks the POP3 server for message n's headers with no body lines.
        config.write("url = \"" + url + "\"\nuser = \"alice:alicepw\"\nrequest = \"TOP " +
                     QByteArray::number(i) + " 0\"\n");
    }
    config.close();
    for (auto _ : state) {
        QProcess curl;
        // -K reads the config file; the fetched headers are thrown away.
        curl.start("curl", {"-s", "-o", "/dev/null", "-K", config.fileName()});
        if (!curl.waitForFinished(60'000) || curl.exitCode() != 0)
            state.SkipWithError("curl failed");
    }
}

void BM_Retrieve20MiBAndShow(benchmark::State& state) {
    server().clear();
    server().drop("alice", twentyMiBMail());
    const auto window = mailWindow();

    // The window keeps painting while the message comes in: a 10 ms timer measures the
    // longest time the event loop was away.
    QElapsedTimer sinceTick;
    qint64 longestPauseMs = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout,
                     [&] { longestPauseMs = qMax(longestPauseMs, sinceTick.restart()); });
    for (auto _ : state) {
        // Listing the message and clearing the attachment list run untimed, so the count check
        // below sees only this fetch.
        state.PauseTiming();
        pressReceive(*window);
        if (!settled(*window)) state.SkipWithError("receive did not end");
        attachmentList(*window)->clear();
        state.ResumeTiming();
        // Started together with the ticker, so the first gap is measured from here.
        sinceTick.start();
        ticker.start(10);
        clickFirstMessage(*window);
        if (!settled(*window)) state.SkipWithError("fetch did not end");
        QCoreApplication::processEvents();  // the message painted
        ticker.stop();
        if (attachmentList(*window)->count() != 1) state.SkipWithError("message not shown");
    }
    // The longest pause over all three iterations, never reset between them.
    state.counters["longest_pause_ms"] = double(longestPauseMs);
}

BENCHMARK(BM_Receive1000ToList)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CurlFetches1000Headers)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Retrieve20MiBAndShow)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    // Set before the application is created, so the windows need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QUILLON_POP3_PORTS")) {
        // The ports built into the program apply only when the environment gives none.
        qputenv("QUILLON_POP3_PORTS", QUILLON_BENCH_POP3_PORTS);
    }
    quillon::GuardedApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Made after the application, so it is destroyed before it.
    quillon::testing::Pop3TestServer dovecot;  // stopped before the application goes
    // Without a running server no benchmark runs and the program returns 1.
    if (!dovecot.isRunning()) return 1;
    runningServer = &dovecot;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
