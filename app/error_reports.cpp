/*
 * Keeps a failure count per file path, or per message when there is no path, with whether its box
 * waits or shows. report() queues at most one box per key, a zero-delay timer shows them one at a
 * time, and written() lets the next failure of that file be shown.
 */
#include "app/error_reports.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "platform/dialogs/dialog_service.h"

namespace quillon {

namespace {

void printError(const QString& message) {
    std::fprintf(stderr, "quillon: %s\n", message.toLocal8Bit().constData());
    std::fflush(stderr);
}

}  // namespace

ErrorReports& ErrorReports::instance() {
    static ErrorReports reports;
    return reports;
}

void ErrorReports::report(const TableFailure& failure) {
    // A failure without a path is keyed by its message, so the same message repeats only as a
    // count.
    const QString key = failure.path.isEmpty() ? failure.message : failure.path;
    if (failure.writing) unwritten_.insert(key);
    Entry& entry = entries_[key];
    ++entry.failures;
    entry.hasFile = !failure.path.isEmpty();
    if (unattended_) {
        printError(failure.message);
        return;
    }
    // A key whose box is queued or showing, or that has not been written since its last box, only
    // counts the failure.
    if (entry.awaitingSuccess || entry.shown) return;
    entry.awaitingSuccess = true;
    waiting_.enqueue({key, failure.message});
    scheduleNext();
}

void ErrorReports::written(const QString& path) {
    unwritten_.remove(path);
    const auto found = entries_.find(path);
    if (found != entries_.end()) found->awaitingSuccess = false;
}

void ErrorReports::goUnattended() {
    unattended_ = true;
    while (!waiting_.isEmpty()) printError(waiting_.dequeue().message);
}

int ErrorReports::failures(const QString& key) const { return entries_.value(key).failures; }

void ErrorReports::scheduleNext() {
    // The zero-delay timer shows the box from the event loop, after the reporting handler has
    // returned; without qApp the reports stay queued.
    if (showing_ || scheduled_ || waiting_.isEmpty() || !qApp) return;
    scheduled_ = true;
    QTimer::singleShot(0, qApp, [this] {
        scheduled_ = false;
        showNext();
    });
}

void ErrorReports::showNext() {
    if (unattended_ || showing_ || waiting_.isEmpty()) return;
    const Waiting next = waiting_.dequeue();
    showing_ = true;
    entries_[next.key].shown = true;
    DialogService::instance().showError(QApplication::activeWindow(), next.message);
    Entry& entry = entries_[next.key];
    entry.shown = false;
    // A message without a file has no success to wait for: it may be shown again later.
    if (!entry.hasFile) entry.awaitingSuccess = false;
    showing_ = false;
    scheduleNext();
}

}  // namespace quillon
