#pragma once

#include <QString>

namespace quillon::mail {

// The To text after appending an address chosen in the address book: "" when the text is blank
// after trimming, else ";" goes between; the text keeps its own blanks ("  " + "a@x" gives
// "  a@x").
QString appendAddress(const QString& toText, const QString& address);

}  // namespace quillon::mail
