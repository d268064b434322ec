#pragma once

#include <QObject>

class QSocketNotifier;

namespace quillon {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal delivered on the UI thread.
class SignalBridge : public QObject {
    Q_OBJECT

public:
    // Puts the handlers in place. Called first thing in the program, so that a signal that
    // comes while the rest starts is kept rather than ending the process by the default action.
    static void install();
    // A termination signal has come since install().
    static bool requested();

    // Delivers the signals as terminationRequested, including one that came before.
    explicit SignalBridge(QObject* parent = nullptr);
    ~SignalBridge() override;

signals:
    void terminationRequested();

private:
    QSocketNotifier* notifier = nullptr;
};

}  // namespace quillon
