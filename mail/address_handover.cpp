#include "mail/address_handover.h"

namespace quillon::mail {

namespace {

AddressReceiver& registeredReceiver() {
    static AddressReceiver receiver;
    return receiver;
}

}  // namespace

void setAddressReceiver(AddressReceiver receiver) { registeredReceiver() = std::move(receiver); }

bool handOverAddress(const QString& address) {
    if (!registeredReceiver()) return false;
    registeredReceiver()(address);
    return true;
}

QString appendAddress(const QString& toText, const QString& address) {
    const QString separator = toText.trimmed().isEmpty() ? QString() : QStringLiteral(";");
    return toText + separator + address;
}

}  // namespace quillon::mail
