#pragma once

#include <QString>
#include <ostream>

// Failure messages show QStrings as text. Every file of this program that compares QStrings
// includes this, so that all of them print the same way.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
