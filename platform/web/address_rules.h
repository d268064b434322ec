#pragma once

#include <QSet>
#include <QString>

// The rules the address box applies before a page opens, kept apart from the window so that
// they can be reached without one.
namespace quillon::address {

constexpr int kFirstSlot = 1;
constexpr int kLastSlot = 50;

// "File:" (case-sensitive) marks a local file: no duplicate check, no completion.
bool isLocalFile(const QString& text);

// The scheme, in lower case, of an address that would run script instead of showing a page:
// "javascript" or "data"; empty for any other address. The scheme is read as a browser reads
// it: in any letter case, after leading blanks and control characters, with tabs and line
// breaks anywhere left out. Addresses taken from the stored tables never open with one.
QString scriptScheme(const QString& address);

// The status text that says an address with that script scheme was not opened.
QString refusedText(const QString& scheme);

// Puts "http://" in front and ".com" behind where they are missing.
QString complete(const QString& text);

// The tab caption: two spaces, the address without scheme, its last part and a leading
// "www.", two spaces.
QString caption(const QString& address);

// The same caption made safe for a tab bar, where "&" would mark a shortcut key.
QString tabBarText(const QString& address);

// A window title that shows the text as it stands ("[*]" is a placeholder in titles).
QString plainWindowTitle(const QString& text);

// The first slot from lastSlot + 1 upward, wrapping from 50 to 1, that no open tab holds;
// 0 when all fifty are taken.
int nextFreeSlot(int lastSlot, const QSet<int>& taken);

}  // namespace quillon::address
