#pragma once

#include <QString>
#include <functional>

namespace quillon {

// The page the current browser tab shows, as the bookmark and add-to windows store it; both
// texts are empty with no page open.
struct CurrentPage {
    QString address;
    QString name;
};
using CurrentPageSource = std::function<CurrentPage()>;

}  // namespace quillon
