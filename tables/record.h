#pragma once

#include <QDateTime>
#include <QVariant>
#include <QVector>

#include "tables/packed_row.h"
#include "tables/table.h"

namespace quillon {

// One posted row. `rowid` is its place in stored order and its key in the file.
struct Record {
    qint64 rowid = 0;
    PackedRow values;
};

// Converts a value to the form the field holds in memory (qint64 for AutoInc, int, bool,
// QString, QDateTime without milliseconds, QByteArray); Null stays Null. Throws TableError when
// it cannot.
QVariant toFieldValue(const FieldDef& field, const QVariant& value);

// Whether a non-Null value is in the field's own form, rather than kept as it was stored
// because it did not fit the field.
bool holdsFieldForm(FieldType type, CellKind kind);

// Three-way comparison of two values of one field: Null first, texts by code point; values
// kept as stored come after those in the field's form, ordered by their text.
int compareCells(FieldType type, const Cell& a, const Cell& b);

// Three-way comparison of two texts by code point.
int compareText(QStringView a, QStringView b);
// The same for two texts held as UTF-8, whose byte order is code point order.
int compareUtf8(const Cell& a, const Cell& b);

// Exact equality, as filters and locate compare.
bool sameCell(FieldType type, const Cell& a, const Cell& b);

QString dateTimeText(const QDateTime& moment);
QDateTime dateTimeFromText(const QString& text);

}  // namespace quillon
