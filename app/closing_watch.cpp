/*
 * Filters the main window's events: a Close event switches error reports to standard error, and
 * every event still passes on.
 */
#include "app/closing_watch.h"

#include <QEvent>

#include "app/error_reports.h"

namespace quillon {

ClosingWatch::ClosingWatch(QObject* mainWindow) { mainWindow->installEventFilter(this); }

bool ClosingWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close) ErrorReports::instance().goUnattended();
    return QObject::eventFilter(watched, event);
}

}  // namespace quillon
