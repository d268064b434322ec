#pragma once

#include <QString>

namespace quillon {

// A folder installed with the program under share/quillon/ (styles, help), found from the
// executable's location; ends with "/".
QString installedFolder(const QString& name);

}  // namespace quillon
