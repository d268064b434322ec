#include "app/guarded_application.h"

#include <QThread>
#include <exception>

#include "app/error_reports.h"
#include "platform/forms/application_style.h"
#include "tables/opener.h"

namespace quillon {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        reportError(QString::fromUtf8(error.what()));
    } catch (...) {
        reportError("Unexpected error");
    }
    return false;
}

// Reports are made on the UI thread: an error on any other thread (the device link's, say) is
// logged there and reported once the UI thread gets to it.
void GuardedApplication::reportError(const QString& message) {
    if (QThread::currentThread() == thread()) {
        reportTableError(message);
        return;
    }
    qWarning("%s", qPrintable(message));
    QMetaObject::invokeMethod(
        this, [message] { reportTableError(message); }, Qt::QueuedConnection);
}

void prepareApplication() {
    QApplication::setApplicationName("Quillon");
    QApplication::setApplicationVersion("6.0");
    QApplication::setStyle(new ApplicationStyle);
    setTableErrorReporter(
        [](const TableFailure& failure) { ErrorReports::instance().report(failure); });
    Table::setWrittenHook([](const QString& path) { ErrorReports::instance().written(path); });
}

}  // namespace quillon
