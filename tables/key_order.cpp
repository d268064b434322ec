#include "tables/key_order.h"

#include <algorithm>

namespace quillon {

namespace {

// Keys made only of text fields holding UTF-8 texts (the usual case) are sorted on the texts
// themselves, looked up once per row rather than through the values at every comparison. The
// order is the one keyLess gives. False, with nothing changed, when another kind of key or a
// value kept as stored is met.
bool sortByTextKeys(const TableSchema& schema, const QVector<int>& keyFields,
                    std::vector<Record*>& rows) {
    const qsizetype width = keyFields.size();
    // Null is kept apart from the empty text: it sorts first, as in compareCells.
    std::vector<Cell> keys;
    keys.reserve(rows.size() * std::size_t(width));
    for (const Record* record : rows) {
        for (int pos : keyFields) {
            const Cell cell = record->values.cell(pos);
            if (schema.fields[pos].type != FieldType::String ||
                (cell.kind != CellKind::Null && !cell.isUtf8()))
                return false;
            keys.push_back(cell);
        }
    }
    std::vector<std::size_t> places(rows.size());
    for (std::size_t place = 0; place < places.size(); ++place) places[place] = place;
    std::sort(places.begin(), places.end(), [&](std::size_t a, std::size_t b) {
        const Cell* left = keys.data() + a * std::size_t(width);
        const Cell* right = keys.data() + b * std::size_t(width);
        for (qsizetype key = 0; key < width; ++key) {
            const bool leftNull = left[key].kind == CellKind::Null;
            const bool rightNull = right[key].kind == CellKind::Null;
            const int cmp = leftNull || rightNull ? int(rightNull) - int(leftNull)
                                                  : compareUtf8(left[key], right[key]);
            if (cmp != 0) return cmp < 0;
        }
        return rows[a]->rowid < rows[b]->rowid;
    });
    std::vector<Record*> sorted;
    sorted.reserve(rows.size());
    for (std::size_t place : places) sorted.push_back(rows[place]);
    rows = std::move(sorted);
    return true;
}

}  // namespace

bool keyLess(const TableSchema& schema, const QVector<int>& keyFields, const Record* a,
             const Record* b) {
    for (int pos : keyFields) {
        const int cmp =
            compareCells(schema.fields[pos].type, a->values.cell(pos), b->values.cell(pos));
        if (cmp != 0) return cmp < 0;
    }
    return a->rowid < b->rowid;
}

void sortByKeys(const TableSchema& schema, const QVector<int>& keyFields,
                std::vector<Record*>& rows) {
    const auto less = [&](const Record* a, const Record* b) {
        return keyLess(schema, keyFields, a, b);
    };
    // Rows usually arrive in key order already (history by time stamp).
    if (std::is_sorted(rows.begin(), rows.end(), less)) return;
    if (!sortByTextKeys(schema, keyFields, rows)) std::sort(rows.begin(), rows.end(), less);
}

QVector<int> keyFieldPositions(const TableSchema& schema, const QString& names) {
    QVector<int> keyFields;
    for (const QString& name : names.split(u';', Qt::SkipEmptyParts)) {
        const QString field = name.trimmed();
        if (field.isEmpty()) continue;
        const int pos = schema.indexOf(field);
        if (pos < 0) throw TableError(QStringLiteral("Field '%1' not found").arg(field));
        keyFields.append(pos);
    }
    return keyFields;
}

}  // namespace quillon
