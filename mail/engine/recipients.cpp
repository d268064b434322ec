/*
 * Turns the text of the To and Cc boxes into envelope recipients. splitAddressList() scans the
 * text character by character, tracking quotes and angle-bracket depth, to find the separators,
 * and bareAddress() reduces each entry to the address it names.
 */
#include "mail/engine/recipients.h"

namespace quillon::mail {

QStringList splitAddressList(const QString& text) {
    QStringList entries;
    QString current;
    bool quoted = false;
    int angle = 0;
    auto finish = [&] {
        const QString entry = current.trimmed();
        if (!entry.isEmpty()) entries.append(entry);
        current.clear();
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Inside quotes, a backslash and the character after it are copied together, so an escaped
        // quote does not end the quoted run.
        if (quoted && c == '\\' && i + 1 < text.size()) {
            current += c;
            current += text[++i];
            continue;
        }
        if (c == '"') quoted = !quoted;
        if (!quoted && c == '<') ++angle;
        // The depth never drops below zero, so a stray '>' cannot hide the separators that follow
        // it.
        if (!quoted && c == '>' && angle > 0) --angle;
        if (!quoted && angle == 0 && (c == ';' || c == ',')) {
            finish();
            continue;
        }
        current += c;
    }
    finish();
    return entries;
}

QString bareAddress(const QString& entry) {
    const int close = entry.lastIndexOf('>');
    // The '<' is searched for only before the last '>', so "a <b> <c@x>" gives "c@x".
    const int open = close < 0 ? -1 : entry.lastIndexOf('<', close);
    if (open >= 0) return entry.mid(open + 1, close - open - 1).trimmed();
    return entry.trimmed();
}

QStringList envelopeRecipients(const QString& to, const QString& cc) {
    QStringList addresses;
    for (const QString& entry : splitAddressList(to) + splitAddressList(cc))
        addresses.append(bareAddress(entry));
    return addresses;
}

}  // namespace quillon::mail
