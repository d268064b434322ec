#pragma once

#include <QWidget>
#include <functional>

namespace quillon::testing {

// Runs `step` as soon as `dialog` shows (the caller then opens it modally); a dialog the step
// leaves open is closed so that the test never hangs.
void whenShown(QWidget& dialog, std::function<void()> step);

}  // namespace quillon::testing
