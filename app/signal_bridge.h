#pragma once

#include <QObject>

#include "app/early_signals.h"

class QSocketNotifier;

namespace quillon {

// Turns SIGTERM, SIGINT and SIGHUP, caught by the launcher from the first instant, into a Qt
// signal delivered on the UI thread.
class SignalBridge : public QObject {
    Q_OBJECT

public:
    // Takes over what the launcher caught; called first thing in the browser.
    static void adopt(const EarlySignals& early);
    // A termination signal has come since the launcher started.
    static bool requested();

    // Delivers the signals as terminationRequested, including one that came before. Signals
    // after its end (while the last tables are written) are caught and ignored.
    explicit SignalBridge(QObject* parent = nullptr);

signals:
    void terminationRequested();

private:
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace quillon
