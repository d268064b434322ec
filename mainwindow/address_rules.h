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
