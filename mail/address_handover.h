#pragma once

#include <QString>
#include <functional>

// How the address book hands a chosen address to the mail window without knowing it: the
// mail window registers a receiver once (at creation); the address book's Select calls it.
namespace quillon::mail {

using AddressReceiver = std::function<void(const QString& address)>;

// Replaces the receiver; an empty one stops hand-overs.
void setAddressReceiver(AddressReceiver receiver);
// Gives the address to the registered receiver; false when none is registered.
bool handOverAddress(const QString& address);

// The To text after appending an address: "" when the text is blank after trimming, else
// ";" goes between; the text keeps its own blanks ("  " + "a@x" gives "  a@x").
QString appendAddress(const QString& toText, const QString& address);

}  // namespace quillon::mail
