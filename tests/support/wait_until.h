#pragma once

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <functional>

#include "tests/support/qt_printers.h"

// Waiting in tests for what the event loop brings. Every wait has a time limit and fails the test
// when it runs out, saying what was awaited and the last value seen:
//
//     ASSERT_EVENTUALLY_EQ(listed(), QStringList{"QuillonApp1"}, 20000);
//     ASSERT_EVENTUALLY(menu->isVisible(), 5000) << "after a right click";
//
// Both stop the test, or the helper they are in, as ASSERT_EQ does.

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

// Success once read() equals expected within the time; otherwise a failure naming what was
// read and the value it last had.
template <typename Read, typename Expected>
::testing::AssertionResult eventuallyEqual(const char* awaited, const Read& read,
                                           const Expected& expected, int timeoutMs) {
    auto seen = read();
    if (waitUntil([&] { return (seen = read()) == expected; }, timeoutMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << awaited << " was " << ::testing::PrintToString(seen) << " after " << timeoutMs
           << " ms, awaited " << ::testing::PrintToString(expected);
}

template <typename Condition>
::testing::AssertionResult eventually(const char* awaited, const Condition& condition,
                                      int timeoutMs) {
    if (waitUntil([&] { return bool(condition()); }, timeoutMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << awaited << " was still false after " << timeoutMs << " ms";
}

}  // namespace quillon::testing

// The switch keeps a caller's `if (...) ASSERT_...; else ...` unambiguous, as GoogleTest's own do.
#define QUILLON_AWAIT_(result, onFailure)                                  \
    switch (0)                                                             \
    case 0:                                                                \
    default:                                                               \
        if (const ::testing::AssertionResult quillon_awaited = (result)) { \
        } else                                                             \
            onFailure() << quillon_awaited.message()

#define ASSERT_EVENTUALLY_EQ(actual, expected, timeoutMs)                           \
    QUILLON_AWAIT_(::quillon::testing::eventuallyEqual(                             \
                       #actual, [&] { return (actual); }, (expected), (timeoutMs)), \
                   GTEST_FAIL)
#define ASSERT_EVENTUALLY(condition, timeoutMs)                               \
    QUILLON_AWAIT_(::quillon::testing::eventually(                            \
                       #condition, [&] { return (condition); }, (timeoutMs)), \
                   GTEST_FAIL)
