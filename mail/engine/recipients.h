#pragma once

#include <QString>
#include <QStringList>

namespace quillon::mail {

// Splits a typed address list on ";" and "," that stand outside double quotes and angle
// brackets; entries are trimmed and empty ones skipped: "\"Doe, J\" <j@x>; ,k@y" gives
// "\"Doe, J\" <j@x>" and "k@y".
QStringList splitAddressList(const QString& text);

// The address an entry names for the envelope: what stands inside its angle brackets when it
// has them ("Jo <j@x>" gives "j@x"), else the whole entry trimmed.
QString bareAddress(const QString& entry);

// Envelope recipients in order: the entries of `to`, then those of `cc`, as bare addresses.
QStringList envelopeRecipients(const QString& to, const QString& cc);

}  // namespace quillon::mail
