#pragma once

#include <QString>

// The reversible character substitution that keeps stored passwords from being read at a
// glance. It is not encryption. The two alphabets are fixed for good: every password stored
// in the table files, and every account record sent to the paired device, depends on them.
namespace quillon {

// 92 printable ASCII characters (all but the blank, '"' and '\').
const QString& plainAlphabet();
// The same 92 characters rearranged so that none keeps its place.
const QString& substituteAlphabet();

// Table characters are substituted one for one. Every other character (blanks, quotes,
// letters of other scripts, emoji) is coded as a mark and three table characters, so no
// character of a password is stored readable. unscramblePassword(scramblePassword(p)) == p for
// every text; characters of a stored text that are in no table and carry no mark (written
// before they were coded) come back unchanged.
QString scramblePassword(const QString& plain);
QString unscramblePassword(const QString& scrambled);

}  // namespace quillon
