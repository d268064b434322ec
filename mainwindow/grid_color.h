#pragma once

#include <QtGlobal>

namespace quillon {

// The grid text colour (ARGB) for a position of the options dialog's style list; positions past
// the last style ("None") keep the current colour.
quint32 gridColorForStyle(int position, quint32 current);

}  // namespace quillon
