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

}  // namespace quillon
