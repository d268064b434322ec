/*
 * Defers work until a top-level window has first been exposed. Steps queue on one watcher object
 * attached to the window handle, and after the first Expose event each step runs once, in order,
 * from a zero-delay timer.
 */
#include "platform/forms/first_painting.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace quillon {

namespace {

// Later calls find the waiting watcher by this name; it is cleared once the watcher fires.
constexpr char kWatchName[] = "quillon-first-exposure";

// The exposure is painted while it is delivered: the steps are posted to run after it, in the
// order they were asked for.
class FirstExposure : public QObject {
public:
    explicit FirstExposure(QWindow* window) : QObject(window) {
        setObjectName(kWatchName);
        window->installEventFilter(this);
    }

    void add(std::function<void()> step) { steps_.push_back(std::move(step)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWindow*>(watched);
        if (event->type() == QEvent::Expose && window->isExposed()) {
            window->removeEventFilter(this);
            setObjectName({});
            QTimer::singleShot(0, window, [this] {
                // Moved out first, so the steps run from a local list; deleteLater only takes
                // effect back in the event loop.
                const std::vector<std::function<void()>> run = std::move(steps_);
                deleteLater();
                for (const auto& step : run) step();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::vector<std::function<void()>> steps_;
};

}  // namespace

void afterFirstPainting(QWidget* window, std::function<void()> step) {
    // Makes the native window exist, so that windowHandle() is not null.
    window->winId();
    QWindow* handle = window->windowHandle();
    if (handle->isExposed()) {
        QTimer::singleShot(0, window, std::move(step));
        return;
    }
    auto* watch = static_cast<FirstExposure*>(
        handle->findChild<QObject*>(kWatchName, Qt::FindDirectChildrenOnly));
    if (!watch) watch = new FirstExposure(handle);
    watch->add(std::move(step));
}

}  // namespace quillon
