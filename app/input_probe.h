#pragma once

#include <QtGlobal>
#include <functional>

class QWidget;

namespace quillon {

// For the start-up benchmark: types a key into the focused field of `window` every 20 ms, the
// way a user who starts typing as soon as the window shows would, and tells how soon the window
// answered typing without a noticeable wait.
//
// The keys are posted from a thread of their own, so that they queue up behind whatever holds
// the main thread, as real key presses do. A key answered more than 50 ms after it was posted
// is one the user waited for. Once `stopAfter` (ms since the epoch) has passed, the probe stops
// and calls `done` with the moment the last waited-for key was answered, or the first key when
// none was waited for.
void probeInputUntil(QWidget* window, const std::function<qint64()>& stopAfter,
                     const std::function<void(qint64 answeredAt)>& done);

}  // namespace quillon
