#include "app/guarded_application.h"

#include <exception>

#include "app/error_reports.h"
#include "tables/opener.h"

namespace quillon {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        reportTableError(QString::fromUtf8(error.what()));
    } catch (...) {
        reportTableError("Unexpected error");
    }
    return false;
}

void prepareApplication() {
    QApplication::setApplicationName("Quillon");
    QApplication::setApplicationDisplayName("Quillon");
    QApplication::setApplicationVersion("6.0");
    setTableErrorReporter(
        [](const TableFailure& failure) { ErrorReports::instance().report(failure); });
    Table::setWrittenHook([](const QString& path) { ErrorReports::instance().written(path); });
}

}  // namespace quillon
