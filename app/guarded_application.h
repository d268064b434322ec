#pragma once

#include <QApplication>

namespace quillon {

// No exception may cross the event loop: one that escapes a handler is reported on the UI
// thread, whichever thread it came from (after the handler, see ErrorReports), and the
// program goes on.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    void reportError(const QString& message);
};

// Program-wide set-up shared by the program and the tests: names, how failures are reported.
void prepareApplication();

}  // namespace quillon
