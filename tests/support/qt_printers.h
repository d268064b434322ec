#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

// Failure messages show Qt text as text. Test programs include this rather than printing their
// own way, so that all of them print the same way and no two printers meet in one program.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* out) {
    *out << '{' << texts.join(QStringLiteral(", ")).toStdString() << '}';
}
