#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

namespace quillon::devicelink {

// The keys of the devices the user agreed to pair with, kept in the data folder so that they
// pair again without a question. One line per key: the 64 hex digits of its certificate's
// SHA-256, a blank and the device's text as it was when accepted (for whoever reads the file).
// The file is readable by its owner only; deleting a line makes that device ask again.
inline const QString kPairedKeysFile = QStringLiteral("DeviceLinkPaired.txt");

// The keys of the well-formed lines; other lines, and a file over its size limit, give none.
QSet<QByteArray> pairedKeysFromText(const QByteArray& text);
QSet<QByteArray> readPairedKeys(const QString& path);
// Adds the key (once) and writes the file owner-only; false with a reason when it cannot.
bool rememberPairedKey(const QString& path, const QByteArray& key, const QString& deviceText,
                       QString* error);

// A text received from a device, fit to show in one line: control and format characters go.
QString shownDeviceText(const QString& text);
// "Pair with <device>?" and the fingerprint of its key on a line of its own.
QString pairingQuestion(const QString& deviceText, const QString& fingerprint);
// The line that names the device a question is about: "From: <device>".
QString fromLine(const QString& deviceText);

}  // namespace quillon::devicelink
