/*
 * Stateless string rules for addresses: spotting schemes that run script, completing typed text
 * into an address, building tab captions and window titles, and picking a free tab slot number.
 */
#include "platform/web/address_rules.h"

namespace quillon::address {

namespace {

// The caption skips "http://": seven characters, whatever the scheme really is.
constexpr int kSchemeLength = 7;

}  // namespace

bool isLocalFile(const QString& text) { return text.startsWith(QStringLiteral("File:")); }

QString scriptScheme(const QString& address) {
    QString text = address;
    // Tabs and line breaks are dropped anywhere in the text first, so "java\tscript:" reads as
    // "javascript:".
    text.removeIf([](QChar c) { return c == u'\t' || c == u'\n' || c == u'\r'; });
    const auto ignoredInFront = [](QChar c) {
        return c.unicode() <= 0x20 || c.isSpace() || c.category() == QChar::Other_Format;
    };
    qsizetype start = 0;
    while (start < text.size() && ignoredInFront(text[start])) ++start;
    const qsizetype colon = text.indexOf(u':', start);
    if (colon < 0) return {};
    // Example: "  JavaScript:alert(1)" skips the two blanks and gives "javascript".
    const QString scheme = text.mid(start, colon - start).toLower();
    if (scheme == QStringLiteral("javascript") || scheme == QStringLiteral("data")) return scheme;
    return {};
}

QString refusedText(const QString& scheme) {
    return QStringLiteral("Refused to open a %1: address").arg(scheme);
}

QString complete(const QString& text) {
    QString completed = text;
    const bool fileLike = completed.left(4) == QStringLiteral("File");
    if (completed.left(4).toLower() != QStringLiteral("http") && !fileLike) {
        completed = QStringLiteral("http://") + completed;
    }
    if (!completed.contains(u'.') && !fileLike) completed += QStringLiteral(".com");
    return completed;
}

QString caption(const QString& address) {
    const QString rest = address.mid(kSchemeLength);
    const int lastSlash = rest.lastIndexOf(u'/');
    QString text = lastSlash >= 0 ? rest.left(lastSlash) : address;
    if (text.startsWith(QStringLiteral("www."))) text.remove(0, 4);
    return QStringLiteral("  ") + text + QStringLiteral("  ");
}

QString tabBarText(const QString& address) {
    return caption(address).replace(u'&', QStringLiteral("&&"));
}

QString plainWindowTitle(const QString& text) {
    return QString(text).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

int nextFreeSlot(int lastSlot, const QSet<int>& taken) {
    // This maps lastSlot into 0..49 even when it is negative, so candidates run from lastSlot+1.
    // Example: 7 tries 8, 9, …; 50 tries 1 first; −1 tries 50 first.
    const int start = (lastSlot % kLastSlot + kLastSlot) % kLastSlot;
    for (int step = 0; step < kLastSlot; ++step) {
        const int slot = (start + step) % kLastSlot + kFirstSlot;
        if (!taken.contains(slot)) return slot;
    }
    return 0;
}

}  // namespace quillon::address
