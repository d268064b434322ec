#pragma once

#include <QObject>

namespace quillon {

// From the main window's close request on, failures are no longer shown in boxes: closing
// completes without waiting for anyone.
class ClosingWatch : public QObject {
public:
    explicit ClosingWatch(QObject* mainWindow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace quillon
