#pragma once

#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace quillon::testing {

// Runs the event loop until the condition holds or the time is up; true when it holds. A real
// event loop, not QTest::qWaitFor: the web engine makes many round trips through this thread,
// and each would wait out qWaitFor's fixed sleep.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 20000) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition()) loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    poll.start(5);
    if (!condition()) loop.exec();
    return condition();
}

}  // namespace quillon::testing
