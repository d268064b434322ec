/*
 * Makes random bytes for nonces, computes a pairing proof as HMAC-SHA256 keyed with the password
 * over the context's fields in a fixed order, and compares two proofs. Both identifiers end in a
 * zero byte, so moving characters from one identifier to the other changes the input.
 */
#include "platform/link/pairing_proof.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace quillon::link {

QByteArray randomBytes(int count) {
    QByteArray bytes(count, Qt::Uninitialized);
    // Each byte is the low eight bits of one 32-bit value from the system generator; a count of
    // zero gives an empty array.
    for (char& byte : bytes) byte = char(QRandomGenerator::system()->generate() & 0xff);
    return bytes;
}

QByteArray pairingProof(const QString& password, const ProofContext& context) {
    QMessageAuthenticationCode code(QCryptographicHash::Sha256, password.toUtf8());
    code.addData(context.nonce);
    code.addData(context.acceptingId.toUtf8() + '\0');
    code.addData(context.pairingId.toUtf8() + '\0');
    code.addData(context.acceptingKey);
    code.addData(context.pairingKey);
    return code.result();
}

bool proofMatches(const QByteArray& expected, const QByteArray& offered) {
    if (expected.size() != offered.size()) return false;
    // Compared in full whatever the first difference, so timing tells nothing.
    char difference = 0;
    // XOR is zero only where bytes agree, so any difference leaves a bit set in the accumulator.
    for (qsizetype i = 0; i < expected.size(); ++i) difference |= char(expected[i] ^ offered[i]);
    return difference == 0;
}

}  // namespace quillon::link
