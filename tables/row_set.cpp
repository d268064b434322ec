#include "tables/row_set.h"

#include <algorithm>

namespace quillon {

void RowSet::reset(tablefile::Rows rows) {
    stored_ = std::move(rows);
    nextRowid_ = stored_.empty() ? 1 : stored_.back()->rowid + 1;
    sortOrder();
    rebuildPassing();
}

Record* RowSet::find(qint64 rowid) const {
    const auto it = std::lower_bound(
        stored_.begin(), stored_.end(), rowid,
        [](const std::unique_ptr<Record>& record, qint64 id) { return record->rowid < id; });
    return it != stored_.end() && (*it)->rowid == rowid ? it->get() : nullptr;
}

int RowSet::positionOf(const Record* record) const {
    const auto& list = visible();
    const auto it = std::lower_bound(list.begin(), list.end(), record, lessFn());
    return it != list.end() && *it == record ? int(it - list.begin()) : -1;
}

Record* RowSet::add(QVector<QVariant> values) {
    stored_.push_back(std::make_unique<Record>(Record{nextRowid_++, std::move(values)}));
    Record* record = stored_.back().get();
    insertSorted(order_, record);
    if (filtering() && passes(record)) insertSorted(passing_, record);
    return record;
}

void RowSet::change(Record* record, QVector<QVariant> values) {
    eraseSorted(order_, record);
    if (filtering()) eraseSorted(passing_, record);
    record->values = std::move(values);
    insertSorted(order_, record);
    if (filtering() && passes(record)) insertSorted(passing_, record);
}

void RowSet::remove(Record* record) {
    eraseSorted(order_, record);
    if (filtering()) eraseSorted(passing_, record);
    const qint64 rowid = record->rowid;
    stored_.erase(std::lower_bound(
        stored_.begin(), stored_.end(), rowid,
        [](const std::unique_ptr<Record>& owned, qint64 id) { return owned->rowid < id; }));
}

void RowSet::setKeyFields(QVector<int> keyFields) {
    keyFields_ = std::move(keyFields);
    sortOrder();
    rebuildPassing();
}

void RowSet::setTests(QVector<Test> tests) {
    tests_ = std::move(tests);
    rebuildPassing();
}

bool RowSet::keyLess(const Record* a, const Record* b) const {
    for (int pos : keyFields_) {
        const int cmp =
            compareFieldValues(schema_.fields[pos].type, a->values[pos], b->values[pos]);
        if (cmp != 0) return cmp < 0;
    }
    return a->rowid < b->rowid;
}

bool RowSet::passes(const Record* record) const {
    return std::all_of(tests_.begin(), tests_.end(), [&](const Test& test) {
        return sameFieldValue(schema_.fields[test.first].type, record->values[test.first],
                              test.second);
    });
}

void RowSet::insertSorted(std::vector<Record*>& list, Record* record) const {
    list.insert(std::lower_bound(list.begin(), list.end(), record, lessFn()), record);
}

void RowSet::eraseSorted(std::vector<Record*>& list, const Record* record) const {
    const auto it = std::lower_bound(list.begin(), list.end(), record, lessFn());
    if (it != list.end() && *it == record) list.erase(it);
}

void RowSet::sortOrder() {
    order_.clear();
    order_.reserve(stored_.size());
    for (const auto& record : stored_) order_.push_back(record.get());
    // Rows usually arrive in key order already (history by time stamp).
    if (std::is_sorted(order_.begin(), order_.end(), lessFn())) return;
    if (!sortByTextKeys()) std::sort(order_.begin(), order_.end(), lessFn());
}

// Keys made only of text fields holding texts (the usual case) are sorted on the texts
// themselves, looked up once per row rather than through the values at every comparison. The
// order is the one keyLess gives. False, with nothing changed, when another kind of key or a
// value kept as stored is met.
bool RowSet::sortByTextKeys() {
    const qsizetype width = keyFields_.size();
    // Null is kept apart from the empty text: it sorts first, as in compareFieldValues.
    struct Key {
        QStringView text;
        bool null = true;
    };
    std::vector<Key> keys;
    keys.reserve(order_.size() * std::size_t(width));
    for (const Record* record : order_) {
        for (int pos : keyFields_) {
            const QVariant& value = record->values[pos];
            if (schema_.fields[pos].type != FieldType::String ||
                (value.isValid() && value.typeId() != QMetaType::QString))
                return false;
            keys.push_back(value.isValid()
                               ? Key{*static_cast<const QString*>(value.constData()), false}
                               : Key{});
        }
    }
    std::vector<std::size_t> rows(order_.size());
    for (std::size_t row = 0; row < rows.size(); ++row) rows[row] = row;
    std::sort(rows.begin(), rows.end(), [&](std::size_t a, std::size_t b) {
        const Key* left = keys.data() + a * std::size_t(width);
        const Key* right = keys.data() + b * std::size_t(width);
        for (qsizetype key = 0; key < width; ++key) {
            const int cmp = left[key].null || right[key].null
                                ? int(right[key].null) - int(left[key].null)
                                : compareText(left[key].text, right[key].text);
            if (cmp != 0) return cmp < 0;
        }
        return order_[a]->rowid < order_[b]->rowid;
    });
    std::vector<Record*> sorted;
    sorted.reserve(order_.size());
    for (std::size_t row : rows) sorted.push_back(order_[row]);
    order_ = std::move(sorted);
    return true;
}

void RowSet::rebuildPassing() {
    passing_.clear();
    if (!filtering()) return;
    std::copy_if(order_.begin(), order_.end(), std::back_inserter(passing_),
                 [this](const Record* record) { return passes(record); });
}

}  // namespace quillon
