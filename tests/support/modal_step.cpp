/*
 * Polls a dialog every 5 ms until it shows, runs the step once, then closes whatever the step left
 * open.
 */
#include "tests/support/modal_step.h"

#include <QTimer>

namespace quillon::testing {

void whenShown(QWidget& dialog, std::function<void()> step) {
    auto* poll = new QTimer(&dialog);
    poll->setInterval(5);
    QWidget* shown = &dialog;
    QObject::connect(poll, &QTimer::timeout, shown, [poll, shown, step] {
        if (!shown->isVisible()) return;
        // Stopped before the step runs, so a step that spins the event loop cannot trigger it a
        // second time.
        poll->stop();
        poll->deleteLater();
        step();
        if (shown->isVisible()) shown->close();
    });
    poll->start();
}

}  // namespace quillon::testing
