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

// Characters outside the alphabets pass through unchanged, so the two are exact inverses.
QString scramblePassword(const QString& plain);
QString unscramblePassword(const QString& scrambled);

// The site password list's form: table characters are substituted as above; every other
// character (blanks, quotes, letters of other scripts, emoji) is coded as a mark and three table
// characters, so no character is stored readable. unscrambleWholePassword(
// scrambleWholePassword(p)) == p for every text; a stored text's characters that are in no table
// and carry no mark (written before they were coded) come back unchanged. Mail account passwords
// keep the form above: their record travels to the companion app, which reads only that.
QString scrambleWholePassword(const QString& plain);
QString unscrambleWholePassword(const QString& scrambled);

}  // namespace quillon
