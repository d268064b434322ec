/*
 * Drives the run list window through its list and time combos, the Repeat check and the Run
 * button, and reads the run's state straight from the runner. The page timer is found by object
 * name so a test can fire its timeout itself instead of waiting for it. Lookups of missing
 * controls give neutral values: -1, false or an empty list.
 */
#include "tests/support/list_runner_driver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTimer>

#include "collections/list_runner.h"
#include "platform/web/web_view.h"

namespace quillon::testing {

ListRunnerDriver::ListRunnerDriver(ListRunner& runner) : WindowDriver(runner), runner_(runner) {}

void ListRunnerDriver::show() const { window().show(); }

void ListRunnerDriver::run(const QString& list) const {
    // The list name is set as edit text, not picked by index, so a name not in the combo is
    // entered just as a user would type it.
    if (auto* box = find<QComboBox>("CMBLIST")) box->setEditText(list);
    pressRunButton();
}

QStringList ListRunnerDriver::items(const QString& combo) const {
    QStringList texts;
    if (auto* box = find<QComboBox>(combo))
        for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
    return texts;
}

int ListRunnerDriver::chosenTime() const {
    auto* box = find<QComboBox>("CMBTIME");
    // Gives -1 when the combo is missing, the same value as a combo with no current item.
    return box ? box->currentIndex() : -1;
}

void ListRunnerDriver::chooseTime(int item) const {
    if (auto* box = find<QComboBox>("CMBTIME")) box->setCurrentIndex(item);
}

bool ListRunnerDriver::repeats() const {
    auto* box = find<QCheckBox>("CHKLOOP");
    return box && box->isChecked();
}

void ListRunnerDriver::setRepeat(bool on) const {
    if (auto* box = find<QCheckBox>("CHKLOOP")) box->setChecked(on);
}

QTimer* ListRunnerDriver::timer() const {
    auto* found = runner_.findChild<QTimer*>("Timer1");
    if (!found) ADD_FAILURE() << "no page timer";
    return found;
}

int ListRunnerDriver::intervalMs() const {
    QTimer* pageTimer = timer();
    // Gives -1 when no timer is found; timer has already failed the test by then.
    return pageTimer ? pageTimer->interval() : -1;
}

void ListRunnerDriver::tick() const {
    if (QTimer* pageTimer = timer()) {
        // Invoking the timeout signal through a direct connection runs its connected slots within
        // this call, whether or not the timer is active. If the signal cannot be invoked, the test
        // fails.
        EXPECT_TRUE(QMetaObject::invokeMethod(pageTimer, "timeout", Qt::DirectConnection));
    }
}

bool ListRunnerDriver::running() const { return runner_.running(); }

QPointer<quillon::WebView> ListRunnerDriver::runView() const { return runner_.runView(); }

int ListRunnerDriver::pagePosition() const { return runner_.pagePosition(); }

// The number of pages the runner holds for the run.
qsizetype ListRunnerDriver::pageCount() const { return runner_.pages().size(); }

}  // namespace quillon::testing
