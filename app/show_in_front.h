#pragma once

#include <QWidget>

namespace quillon {

// Shows a window in front of the others, given the keyboard: how one window brings up another.
inline void showInFront(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace quillon
