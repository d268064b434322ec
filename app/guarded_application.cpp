#include "app/guarded_application.h"

#include "platform/dialogs/dialog_service.h"
#include "tables/opener.h"

#include <exception>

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
    QApplication::setApplicationVersion("6.0");
    setTableErrorReporter(
        [](const QString& message) { DialogService::instance().showError(nullptr, message); });
}

}  // namespace quillon
