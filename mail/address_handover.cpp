/*
 * Joins an address chosen in the address book onto the To text, with ";" between when the text is
 * not blank.
 */
#include "mail/address_handover.h"

namespace quillon::mail {

QString appendAddress(const QString& toText, const QString& address) {
    const QString separator = toText.trimmed().isEmpty() ? QString() : QStringLiteral(";");
    return toText + separator + address;
}

}  // namespace quillon::mail
