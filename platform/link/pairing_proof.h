#pragma once

#include <QByteArray>
#include <QString>

namespace quillon::link {

// What a pairing proof vouches for: the accepting side's nonce, both managers and the keys
// both showed on this very connection, so that a proof is worth nothing anywhere else.
struct ProofContext {
    QByteArray nonce;
    QString acceptingId;
    QString pairingId;
    QByteArray acceptingKey;
    QByteArray pairingKey;
};

// The pairing password never travels: the accepting side sends a random nonce and the pairing
// side answers with HMAC-SHA256 keyed with the password (UTF-8) over the context.
QByteArray randomBytes(int count);
QByteArray pairingProof(const QString& password, const ProofContext& context);
bool proofMatches(const QByteArray& expected, const QByteArray& offered);

}  // namespace quillon::link
