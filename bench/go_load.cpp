// Time from Go to the completed load of a small local page, beside a bare web view loading the
// same page in the same run.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

#include "app/application.h"
#include "bench/support/bench_main.h"
#include "mainwindow/main_window.h"
#include "platform/web/engine_web_view.h"

namespace {

// Limit in milliseconds for every wait on a load, in the warm-up and both benchmarks.
constexpr int kLoadTimeoutMs = 20000;

QString smallPage(const QTemporaryDir& folder) {
    const QString path = folder.filePath("small page.htm");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("<html><head><title>Small</title></head><body><p>A small page.</p></body></html>");
    return path;
}

// The web engine starts with the first view; neither measurement pays for that.
void warmUp(const QString& page) {
    // One bare view and one program view each load the page once and are deleted before timing
    // starts.
    auto* bare = new QWebEngineView;
    auto* made = new quillon::EngineWebView;
    for (QWebEngineView* view : {bare, made->engineView()}) {
        // The spy exists before load() is called, so a fast loadFinished is not missed.
        QSignalSpy loaded(view, &QWebEngineView::loadFinished);
        view->load(QUrl::fromLocalFile(page));
        loaded.wait(kLoadTimeoutMs);
    }
    delete bare;
    delete made;
}

void BM_BareViewLoad(benchmark::State& state) {
    QTemporaryDir folder;
    const QString page = smallPage(folder);
    warmUp(page);
    for (auto _ : state) {
        // Each iteration times making, showing and loading a new view; its deletion is kept out by
        // the pause.
        auto* view = new QWebEngineView;
        view->resize(800, 600);
        view->show();
        QSignalSpy loaded(view, &QWebEngineView::loadFinished);
        view->load(QUrl::fromLocalFile(page));
        // A timeout marks the benchmark failed instead of stopping the program.
        if (!loaded.wait(kLoadTimeoutMs)) state.SkipWithError("bare view did not load");
        state.PauseTiming();
        delete view;
        state.ResumeTiming();
    }
}

void BM_GoToLoad(benchmark::State& state) {
    QTemporaryDir folder;
    const QString page = smallPage(folder);
    warmUp(page);
    const QString previous = QDir::currentPath();
    // The Application below is built with the temporary folder as current directory; the old
    // directory comes back only after the closing brace has destroyed it.
    QDir::setCurrent(folder.path());
    {
        quillon::Application windows;
        windows.showMainWindow();
        MainWindow& main = windows.mainWindow();
        if (!QTest::qWaitForWindowExposed(&main)) state.SkipWithError("window not shown");
        for (auto _ : state) {
            main.openAddress("File:" + page);
            // The view for the new page is looked up in the last tab slot and watched for
            // navigateComplete.
            QSignalSpy loaded(main.viewInSlot(main.lastTabSlot()),
                              &quillon::WebView::navigateComplete);
            if (!loaded.wait(kLoadTimeoutMs)) state.SkipWithError("tab did not load");
            state.PauseTiming();
            // The DeleteBtn click runs outside the timing, so its cost stays out of the load time.
            main.findChild<QPushButton*>("DeleteBtn")->click();
            state.ResumeTiming();
        }
    }
    QDir::setCurrent(previous);
}

BENCHMARK(BM_BareViewLoad)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_GoToLoad)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) { return quillon::bench::runWithWindows(argc, argv); }
