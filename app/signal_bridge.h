#pragma once

#include <QObject>

class QSocketNotifier;

namespace quillon {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal delivered on the UI thread.
class SignalBridge : public QObject {
    Q_OBJECT

public:
    explicit SignalBridge(QObject* parent = nullptr);
    ~SignalBridge() override;

signals:
    void terminationRequested();

private:
    QSocketNotifier* notifier = nullptr;
};

}  // namespace quillon
