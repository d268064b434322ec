#include "passwords/scrambling.h"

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

}  // namespace quillon
