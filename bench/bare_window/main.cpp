// A QMainWindow of the browser's size and nothing else, timed as the browser times itself:
// from the launch moment in QUILLON_REPORT_STARTUP to the first painting of the window.
#include <QApplication>
#include <QDateTime>
#include <QMainWindow>
#include <QTimer>
#include <QWindow>
#include <cstdio>

namespace {

class FirstExposure : public QObject {
public:
    explicit FirstExposure(qint64 launchedAt) : launched(launchedAt) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && !reported) {
            reported = true;
            // Runs once the exposure has been painted.
            QTimer::singleShot(0, qApp, [this] {
                std::printf("startup-ms %lld\n", QDateTime::currentMSecsSinceEpoch() - launched);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    qint64 launched;
    bool reported = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Bare window");
    window.setGeometry(10, 10, 1118, 646);
    FirstExposure exposure(qEnvironmentVariable("QUILLON_REPORT_STARTUP").toLongLong());
    window.winId();
    window.windowHandle()->installEventFilter(&exposure);
    window.show();
    return app.exec();
}
