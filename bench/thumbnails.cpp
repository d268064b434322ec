// Thumbnails: start-up to the first showing with 500 camera frames of 1280x720 in Thumbs.cds
// beside the same start-up with an empty folder, measured alternately in one run; how long the
// list then takes to fill and to show every picture; and "Thumb" with a 1280x720 frame, from
// the click to the record saved, with the longest time the window could not answer meanwhile.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QListView>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "app/application.h"
#include "bench/support/bench_main.h"
#include "bench/support/fixed_answers.h"
#include "bench/support/launch.h"
#include "bench/support/table_filling.h"
#include "mainwindow/main_window.h"
#include "mainwindow/thumb_pictures.h"
#include "mainwindow/thumbs_model.h"
#include "platform/camera/camera_source.h"
#include "platform/web/web_view.h"
#include "tables/schemas.h"
#include "tables/table.h"

namespace {

constexpr int kThumbnails = 500;
constexpr int kDistinctFrames = 4;
const QSize kFrameSize(1280, 720);

// Smooth shapes under a little sensor noise: a PNG about as large as a real camera frame's.
QImage cameraFrame(int seed) {
    QImage frame(kFrameSize, QImage::Format_RGB32);
    QRandomGenerator noise(seed);
    for (int y = 0; y < frame.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(frame.scanLine(y));
        for (int x = 0; x < frame.width(); ++x) {
            const int base = int(100 + 60 * std::sin((x + seed * 97) / 90.0) +
                                 40 * std::cos((y + seed * 31) / 70.0));
            const int grain = int(noise.bounded(5)) - 2;
            line[x] = qRgb(qBound(0, base + grain, 255), qBound(0, base / 2 + 60 + grain, 255),
                           qBound(0, 200 - base / 3 + grain, 255));
        }
    }
    return frame;
}

void writeThumbs(const QString& path) {
    QList<QByteArray> frames;
    for (int seed = 0; seed < kDistinctFrames; ++seed)
        frames << quillon::thumbs::encodePng(cameraFrame(seed));
    quillon::bench::fillTable(
        quillon::schemas::thumbs(), path, kThumbnails, [&frames](quillon::Table& table, int i) {
            const QString address = QString("http://127.0.0.1/page/%1").arg(i);
            table.setField(quillon::thumbs::URLName, address);
            table.setField(quillon::thumbs::URL, address);
            table.setField(quillon::thumbs::Image, frames.at(i % kDistinctFrames));
            table.setField(quillon::thumbs::DateCreated, QDateTime::currentDateTime());
        });
}

// Launches the program in `folder` and returns the start-up time it reports, or -1.
double startupMsIn(const QString& folder) {
    return quillon::bench::launchUntilShown("quillon", folder,
                                            QProcessEnvironment::systemEnvironment())
        .startupMs;
}

// Each iteration starts the program once in a new empty folder and once in a new folder whose
// Thumbs.cds is a hard link to the prepared one (the program only reads it); the iteration time
// is the start-up with thumbnails.
QListView* thumbnails(const MainWindow& main) { return main.findChild<QListView*>("ListBox1"); }

void BM_StartupEmptyBesideThumbs(benchmark::State& state) {
    QTemporaryDir prepared;
    const QString thumbs = prepared.filePath("Thumbs.cds");
    writeThumbs(thumbs);
    double emptyTotal = 0;
    double thumbsTotal = 0;
    for (auto _ : state) {
        QTemporaryDir empty;
        QTemporaryDir full;
        if (::link(thumbs.toLocal8Bit().constData(),
                   full.filePath("Thumbs.cds").toLocal8Bit().constData()) != 0) {
            state.SkipWithError("cannot link Thumbs.cds");
            return;
        }
        const double emptyMs = startupMsIn(empty.path());
        const double thumbsMs = startupMsIn(full.path());
        if (emptyMs < 0 || thumbsMs < 0) {
            state.SkipWithError("the program reported no start-up time");
            return;
        }
        emptyTotal += emptyMs;
        thumbsTotal += thumbsMs;
        state.SetIterationTime(thumbsMs / 1000.0);
    }
    const double runs = double(state.iterations());
    state.counters["empty_ms"] = emptyTotal / runs;
    state.counters["thumbs_ms"] = thumbsTotal / runs;
    state.counters["ratio"] = thumbsTotal / emptyTotal;
    state.counters["file_MB"] = double(QFileInfo(thumbs).size()) / (1024 * 1024);
}

// In the program itself: from creating the windows until the 500 items are listed, and until
// every picture is decoded. Both happen after the first showing, beside the UI thread.
void BM_ThumbsListedAndDecoded(benchmark::State& state) {
    QTemporaryDir folder;
    writeThumbs(folder.filePath("Thumbs.cds"));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    double listedTotal = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        quillon::Application windows;
        windows.showMainWindow();
        QAbstractItemModel* list = thumbnails(windows.mainWindow())->model();
        if (!QTest::qWaitFor([&] { return list->rowCount() == kThumbnails; }, 60000))
            state.SkipWithError("the list was not filled");
        listedTotal += double(clock.elapsed());
        const auto decoded = [list] {
            for (int row = 0; row < list->rowCount(); ++row) {
                if (list->index(row, 0).data(quillon::thumbs::PictureRole).value<QImage>().isNull())
                    return false;
            }
            return true;
        };
        if (!QTest::qWaitFor(decoded, 120000)) state.SkipWithError("pictures not decoded");
        state.SetIterationTime(double(clock.elapsed()) / 1000.0);
    }
    state.counters["listed_ms"] = listedTotal / double(state.iterations());
    QDir::setCurrent(previous);
}

// A frame has arrived from the camera the main window opened.
bool cameraDelivered() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const auto* camera = window->findChild<quillon::CameraSource*>();
        if (camera && !camera->latestFrame().isNull()) return true;
    }
    return false;
}

// Closes the notice once the camera has delivered its first frame, as a user would.
class NoticeAfterFirstFrame : public quillon::bench::FixedAnswers {
public:
    NoticeAfterFirstFrame() : FixedAnswers(Answer::No) {}
    void showWarning(QWidget*, const QString&) override {
        [[maybe_unused]] const bool arrived = QTest::qWaitFor(cameraDelivered, 5000);
    }
};

// The longest gap between the ticks of a fast timer: how long the window could not answer.
class StallMeter {
public:
    StallMeter() {
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout,
                         [this] { longest = std::max(longest, sinceTick.restart()); });
    }
    void start() {
        longest = 0;
        sinceTick.start();
        timer.start();
    }
    qint64 stop() {
        timer.stop();
        return std::max(longest, sinceTick.elapsed());
    }

private:
    QTimer timer;
    QElapsedTimer sinceTick;
    qint64 longest = 0;
};

void BM_ThumbClickToSaved(benchmark::State& state) {
    QTemporaryDir folder;
    const QString picture = folder.filePath("camera.png");
    cameraFrame(7).save(picture);
    qputenv("QUILLON_CAMERA_IMAGE", picture.toLocal8Bit());
    QFile page(folder.filePath("page.html"));
    page.open(QIODevice::WriteOnly);
    page.write("<html><body>Page</body></html>");
    page.close();
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    {
        NoticeAfterFirstFrame dialogs;
        quillon::Application windows;
        windows.showMainWindow();
        MainWindow& main = windows.mainWindow();
        if (!QTest::qWaitForWindowExposed(&main)) state.SkipWithError("window not shown");
        main.openAddress("File:" + page.fileName());
        QAbstractItemModel* list = thumbnails(main)->model();
        auto* thumbButton = main.findChild<QPushButton*>("ThumbBtn");
        // The first press starts the camera and waits under the notice for its first frame.
        QTest::mouseClick(thumbButton, Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return list->rowCount() == 1; }, 10000))
            state.SkipWithError("the first thumbnail was not stored");
        StallMeter stalls;
        qint64 longestStall = 0;
        qint64 longestIdleStall = 0;
        int taken = 1;
        for (auto _ : state) {
            // Each thumbnail needs an address of its own.
            state.PauseTiming();
            main.findChild<QPushButton*>("DeleteBtn")->click();
            main.openAddress(QString("File:%1?%2").arg(page.fileName()).arg(taken));
            // The page's own loading is not the thumbnail's.
            QSignalSpy loaded(main.viewInSlot(main.lastTabSlot()),
                              &quillon::WebView::navigateComplete);
            loaded.wait(20000);
            stalls.start();
            state.ResumeTiming();
            QTest::mouseClick(thumbButton, Qt::LeftButton);
            if (!QTest::qWaitFor([&] { return list->rowCount() == taken + 1; }, 10000))
                state.SkipWithError("the thumbnail was not stored");
            state.PauseTiming();
            longestStall = std::max(longestStall, stalls.stop());
            // The same wait with nothing to do: what the machine itself costs the window.
            stalls.start();
            QTest::qWait(300);
            longestIdleStall = std::max(longestIdleStall, stalls.stop());
            ++taken;
            state.ResumeTiming();
        }
        state.counters["longest_stall_ms"] = double(longestStall);
        state.counters["idle_stall_ms"] = double(longestIdleStall);
    }
    QDir::setCurrent(previous);
}

BENCHMARK(BM_StartupEmptyBesideThumbs)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK(BM_ThumbsListedAndDecoded)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);
BENCHMARK(BM_ThumbClickToSaved)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) { return quillon::bench::runWithWindows(argc, argv); }
