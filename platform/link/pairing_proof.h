#pragma once

#include <QByteArray>
#include <QString>

namespace quillon::link {

// The pairing password never travels: the accepting side sends a random nonce and the pairing
// side answers with HMAC-SHA256(key = password as UTF-8, message = nonce).
QByteArray randomBytes(int count);
QByteArray pairingProof(const QString& password, const QByteArray& nonce);
bool proofMatches(const QByteArray& expected, const QByteArray& offered);

}  // namespace quillon::link
