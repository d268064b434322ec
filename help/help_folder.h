#pragma once

#include <QString>

namespace quillon::help {

// The name under which page lies in folder, found without regard to letter case; an exact
// match wins. A page that is not there keeps its name, so the view shows it as missing.
QString pageInFolder(const QString& folder, const QString& page);

}  // namespace quillon::help
