#pragma once

#include <QString>
#include <QVariant>

namespace quillon {

// A stored date-time as the user reads it: the short date, then the time with seconds; the
// time is left out when it is exactly midnight. Empty for Null.
QString dateTimeText(const QVariant& value);

}  // namespace quillon
