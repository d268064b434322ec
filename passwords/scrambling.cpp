#include "passwords/scrambling.h"

#include <optional>

namespace quillon {

namespace {

QString substitute(const QString& text, const QString& from, const QString& to) {
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const qsizetype slot = from.indexOf(c);
        result += slot >= 0 ? to[slot] : c;
    }
    return result;
}

// A character outside the tables is written as this mark and three digits of the substitute
// table (its UTF-16 code, base 92). The mark lies outside the tables, so it never stands for a
// table character.
constexpr QChar kOutsideMark(0x7F);
constexpr int kDigits = 3;
constexpr int kBase = 92;

void appendOutside(QString& result, QChar c) {
    const QString& digits = substituteAlphabet();
    result += kOutsideMark;
    int code = c.unicode();
    QString coded(kDigits, QChar());
    for (int place = kDigits - 1; place >= 0; --place) {
        coded[place] = digits[code % kBase];
        code /= kBase;
    }
    result += coded;
}

// The character coded at text[at] (the mark), or none when no valid code follows it.
std::optional<QChar> readOutside(const QString& text, qsizetype at) {
    if (text[at] != kOutsideMark || at + kDigits >= text.size()) return std::nullopt;
    int code = 0;
    for (int place = 1; place <= kDigits; ++place) {
        const qsizetype digit = substituteAlphabet().indexOf(text[at + place]);
        if (digit < 0) return std::nullopt;
        code = code * kBase + int(digit);
    }
    if (code > 0xFFFF) return std::nullopt;
    return QChar(char16_t(code));
}

}  // namespace

const QString& plainAlphabet() {
    static const QString alphabet = QStringLiteral(
        "!#$%&'()*+,-./"
        "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_`abcdefghijklmnopqrstuvwxyz{|}~");
    return alphabet;
}

const QString& substituteAlphabet() {
    static const QString alphabet = QStringLiteral(
        "6)w-g&].>EeX*^ShRBJiA'{4_G[nN8`YrTj|7#ac=+D/"
        "0:3Z2Fyk~ldbmxz}Ivq<UWft@!K;%s9,uOV(1oH?$LQP5CMp");
    return alphabet;
}

QString scramblePassword(const QString& plain) {
    return substitute(plain, plainAlphabet(), substituteAlphabet());
}

QString unscramblePassword(const QString& scrambled) {
    return substitute(scrambled, substituteAlphabet(), plainAlphabet());
}

QString scrambleWholePassword(const QString& plain) {
    QString result;
    result.reserve(plain.size());
    for (const QChar c : plain) {
        const qsizetype slot = plainAlphabet().indexOf(c);
        if (slot >= 0)
            result += substituteAlphabet()[slot];
        else
            appendOutside(result, c);
    }
    return result;
}

QString unscrambleWholePassword(const QString& scrambled) {
    QString result;
    result.reserve(scrambled.size());
    for (qsizetype i = 0; i < scrambled.size(); ++i) {
        if (const std::optional<QChar> outside = readOutside(scrambled, i)) {
            result += *outside;
            i += kDigits;
            continue;
        }
        // Characters in no table (stored before they were coded) come back as they are.
        const qsizetype slot = substituteAlphabet().indexOf(scrambled[i]);
        result += slot >= 0 ? plainAlphabet()[slot] : scrambled[i];
    }
    return result;
}

}  // namespace quillon
