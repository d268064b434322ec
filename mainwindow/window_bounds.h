#pragma once

#include <QList>
#include <QRect>

#include "settings/settings.h"

namespace quillon {

// `stored` when the user can reach the window there (its top edge, where the title bar is,
// lies enough on one of `screens`), else the default bounds.
QRect reachableBounds(const QRect& stored, const QList<QRect>& screens);
// The same against the screens of this desktop.
QRect reachableBounds(const QRect& stored);

}  // namespace quillon
