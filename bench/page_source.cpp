// The page-source window fetching and showing a 5 MiB page from a local server, side by side
// with `curl` fetching the same page, and the memo scrolling a page at a time afterwards. The
// memo lays out only the rows on screen, so the whole page shows at once.
#include "help/page_source.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include "bench/support/bench_main.h"
#include "help/source_window.h"
#include "platform/net/cookie_jar.h"
#include "platform/text/source_view.h"

namespace {

constexpr qint64 kPageBytes = qint64(5) << 20;

QByteArray bigPage() {
    QByteArray page = "<!DOCTYPE html>\r\n<html><head><title>Big</title></head><body>\r\n";
    for (int line = 0; page.size() < kPageBytes - 32; ++line) {
        page += "<p class=\"row\">Line " + QByteArray::number(line) +
                ": <a href=\"http://127.0.0.1/item/" + QByteArray::number(line) +
                "\">an item of the list</a> &amp; some text</p>\r\n";
    }
    return page + "</body></html>\r\n";
}

// QUILLON_BENCH_PORT when set, else any free port.
int serverPort() {
    if (const int port = qEnvironmentVariableIntValue("QUILLON_BENCH_PORT"); port > 0) return port;
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// python3's own web server, in a process of its own, serving one folder.
struct PageServer {
    PageServer() {
        QFile file(folder.filePath("big.htm"));
        file.open(QIODevice::WriteOnly);
        file.write(bigPage());
        file.close();
        port = serverPort();
        process.setWorkingDirectory(folder.path());
        process.start("python3",
                      {"-m", "http.server", "--bind", "127.0.0.1", QString::number(port)});
        process.waitForStarted();
        QTcpSocket probe;
        for (int i = 0; i < 100; ++i) {
            probe.connectToHost("127.0.0.1", quint16(port));
            if (probe.waitForConnected(100)) break;
            QThread::msleep(50);
        }
    }
    ~PageServer() {
        process.terminate();
        process.waitForFinished(3000);
    }
    QString address() const { return QString("http://127.0.0.1:%1/big.htm").arg(port); }

    QTemporaryDir folder;
    QProcess process;
    int port = 0;
};

PageServer& server() {
    static PageServer s;
    return s;
}

// The window's view of the source.
quillon::text::SourceView* shownIn(SourceWindow& window) {
    return window.findChild<quillon::text::SourceView*>("Memo1");
}

// Shown, and warmed up by one fetch: the first loads fonts and libraries once per process.
SourceWindow& window() {
    static SourceWindow* view = [] {
        auto* w = new SourceWindow;
        w->show();
        QSignalSpy finished(w, &SourceWindow::fetchFinished);
        w->fetchSource(server().address(), "View Web Page Source for - ");
        finished.wait(30000);
        return w;
    }();
    return *view;
}

// From the request until the memo shows the whole page, painted.
void BM_FetchAndShow(benchmark::State& state) {
    SourceWindow& view = window();
    for (auto _ : state) {
        QSignalSpy shown(&view, &SourceWindow::sourceShown);
        QElapsedTimer clock;
        clock.start();
        view.fetchSource(server().address(), "View Web Page Source for - ");
        if (!shown.wait(30000)) {
            state.SkipWithError("the page did not arrive");
            return;
        }
        shownIn(view)->viewport()->repaint();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (shownIn(view)->lines().size() < kPageBytes / 2) {
            state.SkipWithError("the memo does not hold the page");
            return;
        }
    }
}

// The fetch alone, without the window: the share of showing the text.
void BM_FetchOnly(benchmark::State& state) {
    quillon::net::CookieJar cookies;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const auto result = quillon::pagesource::fetch(server().address(), cookies,
                                                       quillon::pagesource::FetchLimits{});
        benchmark::DoNotOptimize(result.text.size());
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}

// Showing a fetched page without the fetch: cutting it into rows, and the memo painting it.
void BM_ShowOnly(benchmark::State& state) {
    SourceWindow& view = window();
    const QString text = view.sourceText();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        quillon::text::SourceLines lines(text);
        state.counters["RowsMs"] = double(clock.nsecsElapsed()) / 1e6;
        shownIn(view)->setLines(std::move(lines));
        shownIn(view)->viewport()->repaint();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}

void BM_Curl(benchmark::State& state) {
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QProcess::execute("curl", {"-s", "-o", "/dev/null", "--noproxy", "*", server().address()});
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}

// One page down in the memo, painted.
void BM_ScrollOnePage(benchmark::State& state) {
    SourceWindow& view = window();
    if (view.sourceText().isEmpty()) {
        QSignalSpy finished(&view, &SourceWindow::fetchFinished);
        view.fetchSource(server().address(), "View Web Page Source for - ");
        finished.wait(30000);
    }
    QScrollBar* bar = shownIn(view)->verticalScrollBar();
    bar->setValue(0);
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        bar->setValue(
            bar->value() + bar->pageStep() < bar->maximum() ? bar->value() + bar->pageStep() : 0);
        shownIn(view)->viewport()->repaint();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}

BENCHMARK(BM_FetchAndShow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_FetchOnly)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_ShowOnly)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_Curl)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_ScrollOnePage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);

}  // namespace

int main(int argc, char** argv) { return quillon::bench::runWithWindows(argc, argv); }
