/*
 * Keeps the keys of devices the user agreed to pair with in a small text file, and shapes device
 * texts for display. The file is read through pairedKeysFromText, which takes the first word of
 * each line and keeps only 64-hex-digit digests. rememberPairedKey reads the whole file, appends
 * the key when it is not yet listed, and writes everything back through QSaveFile.
 */
#include "platform/link/service/paired_devices.h"

#include <QFile>
#include <QList>
#include <QSaveFile>
#include <algorithm>

namespace quillon::devicelink {

namespace {

// A SHA-256 digest is 32 bytes, so it takes 64 hex digits.
constexpr qsizetype kDigestHexDigits = 64;
// A file somebody edited may be anything: beyond this it is not read at all.
constexpr qint64 kMostFileBytes = 256 * 1024;
constexpr qsizetype kMostShownCharacters = 100;

bool isHexDigest(const QByteArray& word) {
    if (word.size() != kDigestHexDigits) return false;
    return std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

}  // namespace

QSet<QByteArray> pairedKeysFromText(const QByteArray& text) {
    QSet<QByteArray> keys;
    // A text above the limit gives no keys at all rather than a partial set.
    if (text.size() > kMostFileBytes) return keys;
    for (const QByteArray& line : text.split('\n')) {
        const qsizetype blank = line.indexOf(' ');
        // Only the word before the first blank counts; trimmed() also drops a trailing '\r' from a
        // CRLF file. Keys are held as the raw 32 digest bytes, not as hex.
        const QByteArray word = (blank < 0 ? line : line.left(blank)).trimmed();
        if (isHexDigest(word)) keys.insert(QByteArray::fromHex(word));
    }
    return keys;
}

QSet<QByteArray> readPairedKeys(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    if (file.size() > kMostFileBytes) {
        qWarning("device link: %s is too large and was not read", qPrintable(path));
        return {};
    }
    return pairedKeysFromText(file.readAll());
}

bool rememberPairedKey(const QString& path, const QByteArray& key, const QString& deviceText,
                       QString* error) {
    QByteArray text;
    QFile existing(path);
    if (existing.exists()) {
        // What is there stays: a file that cannot be read whole is not written over.
        if (!existing.open(QIODevice::ReadOnly) || existing.size() > kMostFileBytes) {
            if (error) *error = path + " cannot be read or is too large";
            return false;
        }
        text = existing.readAll();
    }
    // A key already listed is not added twice, but the file is still rewritten below. An
    // unterminated last line gets its newline first, so the new entry does not join it.
    if (!pairedKeysFromText(text).contains(key)) {
        if (!text.isEmpty() && !text.endsWith('\n')) text += '\n';
        // The device text passes through shownDeviceText, which strips newlines (control
        // characters), so each entry stays on one line.
        text += key.toHex() + ' ' + shownDeviceText(deviceText).toUtf8() + '\n';
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    // Owner-only permissions are set on every write. commit() replaces the old file whole or
    // leaves it as it was.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(text);
    if (!file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

QString shownDeviceText(const QString& text) {
    QString shown;
    for (const QChar c : text) {
        const QChar::Category category = c.category();
        if (category != QChar::Other_Control && category != QChar::Other_Format) shown += c;
    }
    // For example, 150 kept characters become the first 100 plus "…".
    if (shown.size() > kMostShownCharacters) shown = shown.left(kMostShownCharacters) + "…";
    return shown;
}

QString pairingQuestion(const QString& deviceText, const QString& fingerprint) {
    return "Pair with " + shownDeviceText(deviceText) + "?\nKey: " + fingerprint;
}

QString fromLine(const QString& deviceText) { return "From: " + shownDeviceText(deviceText); }

}  // namespace quillon::devicelink
