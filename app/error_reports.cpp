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
    const QString key = failure.path.isEmpty() ? failure.message : failure.path;
    if (failure.writing) unwritten.insert(key);
    Entry& entry = entries[key];
    ++entry.failures;
    entry.hasFile = !failure.path.isEmpty();
    if (unattended_) {
        printError(failure.message);
        return;
    }
    if (entry.awaitingSuccess || entry.shown) return;
    entry.awaitingSuccess = true;
    waiting.enqueue({key, failure.message});
    scheduleNext();
}

void ErrorReports::written(const QString& path) {
    unwritten.remove(path);
    const auto found = entries.find(path);
    if (found != entries.end()) found->awaitingSuccess = false;
}

void ErrorReports::goUnattended() {
    unattended_ = true;
    while (!waiting.isEmpty()) printError(waiting.dequeue().message);
}

int ErrorReports::failures(const QString& key) const { return entries.value(key).failures; }

void ErrorReports::scheduleNext() {
    if (showing || scheduled || waiting.isEmpty() || !qApp) return;
    scheduled = true;
    QTimer::singleShot(0, qApp, [this] {
        scheduled = false;
        showNext();
    });
}

void ErrorReports::showNext() {
    if (unattended_ || showing || waiting.isEmpty()) return;
    const Waiting next = waiting.dequeue();
    showing = true;
    entries[next.key].shown = true;
    DialogService::instance().showError(QApplication::activeWindow(), next.message);
    Entry& entry = entries[next.key];
    entry.shown = false;
    // A message without a file has no success to wait for: it may be shown again later.
    if (!entry.hasFile) entry.awaitingSuccess = false;
    showing = false;
    scheduleNext();
}

}  // namespace quillon
