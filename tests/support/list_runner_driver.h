#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include "tests/support/window_driver.h"

class ListRunner;
class QTimer;

namespace quillon {
class WebView;
}

namespace quillon::testing {

// Does to the run list what a user does (names a list, picks a time, ticks Repeat, presses Run
// or Stop, reads the status) and lets the test turn its timer by hand.
class ListRunnerDriver : public WindowDriver {
public:
    explicit ListRunnerDriver(ListRunner& runner);

    void show() const;
    // Names the list in the list box and presses Run (or Stop, during a run).
    void run(const QString& list) const;
    void pressRunButton() const { press("OKBtn"); }
    QString runButton() const { return text("OKBtn"); }
    QString status() const { return text("StatusLabel"); }

    QStringList listChoices() const { return items("CMBLIST"); }
    QString chosenList() const { return text("CMBLIST"); }
    QStringList timeChoices() const { return items("CMBTIME"); }
    int chosenTime() const;
    void chooseTime(int item) const;
    bool repeats() const;
    void setRepeat(bool on) const;

    // The page timer: stopped, the test ticks it by tick().
    QTimer* timer() const;
    int intervalMs() const;
    void tick() const;

    // The run as the window holds it.
    bool running() const;
    QPointer<quillon::WebView> runView() const;
    int pagePosition() const;
    qsizetype pageCount() const;

private:
    QStringList items(const QString& combo) const;
    ListRunner& runner_;
};

}  // namespace quillon::testing
