#pragma once

#include <functional>

class QWidget;

namespace quillon {

// Runs `step` once, right after `window` has first been painted on the screen: what the first
// showing does not need waits until the user sees the window.
void afterFirstPainting(QWidget* window, std::function<void()> step);

}  // namespace quillon
