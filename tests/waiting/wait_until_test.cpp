// The test waits: a value that comes in time passes, one that never comes fails the test and
// says what was awaited and what was last seen.
#include "tests/support/wait_until.h"

#include <gtest/gtest-spi.h>

#include <QTimer>

namespace {

void awaitText(const QString& arriving, const QString& awaited) {
    QString text = "before";
    QObject scope;  // ends the timer with the wait
    QTimer::singleShot(30, &scope, [&] { text = arriving; });
    ASSERT_EVENTUALLY_EQ(text, awaited, 300);
}

void awaitFlag(int flagAfterMs) {
    bool raised = false;
    QObject scope;
    QTimer::singleShot(flagAfterMs, &scope, [&] { raised = true; });
    ASSERT_EVENTUALLY(raised, 300);
}

TEST(Waits, AValueThatArrivesInTimePasses) {
    awaitText("after", "after");
    awaitFlag(30);
}

TEST(Waits, AValueThatNeverArrivesFailsWithWhatWasSeen) {
    EXPECT_FATAL_FAILURE(awaitText("other", "after"),
                         "text was \"other\" after 300 ms, awaited \"after\"");
    EXPECT_FATAL_FAILURE(awaitFlag(2000), "raised was still false after 300 ms");
}

bool wentOnAfterTheWait = false;

void waitThenGoOn() {
    ASSERT_EVENTUALLY_EQ(1 + 1, 3, 20);
    wentOnAfterTheWait = true;
}

TEST(Waits, AFailedWaitStopsWhatItIsIn) {
    EXPECT_FATAL_FAILURE(waitThenGoOn(), "1 + 1 was 2 after 20 ms, awaited 3");
    EXPECT_FALSE(wentOnAfterTheWait);
}

}  // namespace
