#pragma once

#include <QString>

namespace quillon {

// The text of the device-link profile: "QuillonApp1:" + the user name and a blank when the
// name is not blank (the name as stored), then the number.
QString profileText(const QString& userName, int number);

}  // namespace quillon
