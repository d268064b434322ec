/*
 * A worker thread posts a timed key event every kKeyEveryMs; the main thread, when it reaches
 * each, types an x into the focused widget, repaints it and notes when it answered. Once stopAfter
 * has passed the probe reports and deletes itself, and its destructor joins the worker.
 */
#include "app/input_probe.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <thread>

namespace quillon {

namespace {

constexpr qint64 kKeyEveryMs = 20;
constexpr qint64 kNoticeableWaitMs = 50;

qint64 now() { return QDateTime::currentMSecsSinceEpoch(); }

// A key the typing thread has pressed, with the moment it pressed it.
class PressedKey : public QEvent {
public:
    static QEvent::Type kind() {
        // Registered once, on first use, so every PressedKey shares one event type.
        static const auto registered = QEvent::Type(QEvent::registerEventType());
        return registered;
    }
    explicit PressedKey(qint64 pressed) : QEvent(kind()), pressedAt(pressed) {}
    const qint64 pressedAt;
};

}  // namespace

class InputProbe : public QObject {
public:
    InputProbe(QWidget* watched, std::function<qint64()> stopWhen,
               std::function<void(qint64)> report)
        : window_(watched),
          stopAfter_(std::move(stopWhen)),
          done_(std::move(report)),
          typist_([this] {
              while (!stopped_.load()) {
                  QCoreApplication::postEvent(this, new PressedKey(now()));
                  std::this_thread::sleep_for(std::chrono::milliseconds(kKeyEveryMs));
              }
          }) {}

    ~InputProbe() override {
        stopped_.store(true);
        typist_.join();
    }

protected:
    bool event(QEvent* event) override {
        if (event->type() != PressedKey::kind()) return QObject::event(event);
        // Keys still queued after the probe stopped are dropped.
        if (stopped_.load()) return true;
        type();
        const qint64 answered = now();
        // The first key always sets the moment; later ones only if they waited, e.g. posted at
        // 1000 and answered at 1060, since 60 > 50 ms.
        if (answeredAt_ < 0 ||
            answered - static_cast<PressedKey*>(event)->pressedAt > kNoticeableWaitMs)
            answeredAt_ = answered;
        if (answered > stopAfter_()) {
            stopped_.store(true);
            done_(answeredAt_);
            // deleteLater, not delete: this runs inside event(), and the destructor joins the
            // worker, which leaves at its next check of stopped_.
            deleteLater();
        }
        return true;
    }

private:
    void type() {
        QWidget* field = QApplication::focusWidget();
        // With no focused widget the key goes to the window itself; once that window is gone the
        // QPointer is null and nothing is typed.
        if (!field) field = window_;
        if (!field) return;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QCoreApplication::sendEvent(field, &press);
        QCoreApplication::sendEvent(field, &release);
        // What was typed is on the screen before the key counts as answered.
        field->repaint();
    }

    QPointer<QWidget> window_;
    std::function<qint64()> stopAfter_;
    std::function<void(qint64)> done_;
    qint64 answeredAt_ = -1;
    std::atomic<bool> stopped_{false};
    std::thread typist_;
};

void probeInputUntil(QWidget* window, const std::function<qint64()>& stopAfter,
                     const std::function<void(qint64 answeredAt)>& done) {
    new InputProbe(window, stopAfter, done);
}

}  // namespace quillon
