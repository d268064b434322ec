#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// What arrives from the paired device, judged before anything acts on it: the kind of a
// resource by its description, a received address, a received transfer file.
namespace quillon::transfer {

enum class ReceivedKind { Text, File, EMail, Other };

// "Text…", "File…" and "EMail…", case-sensitive; anything else is Other.
ReceivedKind kindOf(const QString& hint);

// A received text as it may be stored and shown: without control and format characters (ESC,
// BEL, U+202E and the like).
QString withoutControls(const QString& text);

// The lines of a received text: UTF-8 (or UTF-16/32 after a byte-order mark), split at line
// feeds, each line without control and format characters (a carriage return before the line
// feed too).
QStringList textLines(const QByteArray& data);

// A received address (a text resource's line 0, the address of a received bookmark or list
// entry) as it may be stored or opened: control characters removed, trimmed, at most
// kMostAddressChars, and either without a scheme or with http, https or ftp. A name followed
// by a colon and only digits up to the first "/" or the end is a host and its port
// ("localhost:8080/x"), never a scheme; "file:" in any letter case and an absolute path are
// refused whatever follows. Nothing when it is unfit.
inline constexpr qsizetype kMostAddressChars = 2048;
std::optional<QString> fitAddress(const QString& text);

// Line 0 of a received text as an address to open (fitAddress).
std::optional<QString> receivedAddress(const QByteArray& data);

// The transfer file a "File…" description names: exactly one of the two transfer file names.
std::optional<QString> transferFileName(const QString& hint);

// Stores a received transfer file in `folder`: written to a temporary file there, checked as a
// table file of that transfer's schema, then renamed over the old one. False (the old file
// kept, nothing left behind) with the reason when it does not pass.
bool storeTransferFile(const QString& folder, const QString& name, const QByteArray& data,
                       QString& why);

}  // namespace quillon::transfer
