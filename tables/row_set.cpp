/*
 * Keeps a table's rows in three lists: stored_ owns the records in ascending rowid, order_ points
 * to all of them in key order, and passing_ points to those that pass the filter tests, also in
 * key order. add, change and remove update the lists one record at a time by binary search. reset
 * and setKeyFields rebuild order_ and then passing_ from it, and setTests rebuilds passing_ alone.
 * Any edit drops an offered order, since it would no longer match the rows.
 */
#include "tables/row_set.h"

#include <algorithm>

#include "tables/key_order.h"

namespace quillon {

RowTests::RowTests(const TableSchema& schema, const QVector<Test>& tests) : schema_(&schema) {
    // The test values are packed into one row, so value i sits in cell i, beside field position i.
    PackedRowWriter writer;
    for (const Test& test : tests) {
        positions_.append(test.first);
        writer.add(test.second);
    }
    values_ = writer.take();
}

bool RowTests::passedBy(const Record& record) const {
    for (int i = 0; i < positions_.size(); ++i) {
        const int pos = positions_[i];
        // Every test must hold, compared exactly as sameCell compares; with no tests the loop is
        // empty and the row passes.
        if (!sameCell(schema_->fields[pos].type, record.values.cell(pos), values_.cell(i)))
            return false;
    }
    return true;
}

void RowSet::reset(tablefile::Rows rows, std::optional<KeyOrder> offered) {
    stored_ = std::move(rows);
    offered_ = std::move(offered);
    // stored_ is in ascending rowid, so the last row holds the highest; rows up to rowid 41 make
    // the next new row 42, and an empty set starts at 1.
    nextRowid_ = stored_.empty() ? 1 : stored_.back()->rowid + 1;
    sortOrder();
    rebuildPassing();
}

Record* RowSet::find(qint64 rowid) const {
    // A binary search over stored_, valid because rowids only grow along it.
    const auto it = std::lower_bound(
        stored_.begin(), stored_.end(), rowid,
        [](const std::unique_ptr<Record>& record, qint64 id) { return record->rowid < id; });
    return it != stored_.end() && (*it)->rowid == rowid ? it->get() : nullptr;
}

int RowSet::positionOf(const Record* record) const {
    const auto& list = visible();
    // keyLess breaks equal keys by rowid, so each record has one place, and the pointer check
    // confirms it is the record found there.
    const auto it = std::lower_bound(list.begin(), list.end(), record, lessFn());
    return it != list.end() && *it == record ? int(it - list.begin()) : -1;
}

Record* RowSet::add(const QVector<QVariant>& values) {
    offered_.reset();
    // The new rowid is above every stored one, so pushing to the back keeps stored_ sorted.
    stored_.push_back(std::make_unique<Record>(Record{nextRowid_++, PackedRow(values)}));
    Record* record = stored_.back().get();
    insertSorted(order_, record);
    if (filtering() && tests_.passedBy(*record)) insertSorted(passing_, record);
    return record;
}

void RowSet::change(Record* record, const QVector<QVariant>& values) {
    PackedRow packed(values);
    offered_.reset();
    // The record leaves both lists while its old values still give its place; searched for with
    // the new values, it would not be found.
    eraseSorted(order_, record);
    if (filtering()) eraseSorted(passing_, record);
    record->values = std::move(packed);
    insertSorted(order_, record);
    if (filtering() && tests_.passedBy(*record)) insertSorted(passing_, record);
}

void RowSet::remove(Record* record) {
    offered_.reset();
    // Taken out of the key-ordered lists first, since erasing it from stored_ destroys the record
    // they point to.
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

void RowSet::setTests(const QVector<Test>& tests) {
    tests_ = RowTests(schema_, tests);
    rebuildPassing();
}

bool RowSet::keyLess(const Record* a, const Record* b) const {
    return quillon::keyLess(schema_, keyFields_, a, b);
}

void RowSet::insertSorted(std::vector<Record*>& list, Record* record) const {
    list.insert(std::lower_bound(list.begin(), list.end(), record, lessFn()), record);
}

void RowSet::eraseSorted(std::vector<Record*>& list, const Record* record) const {
    const auto it = std::lower_bound(list.begin(), list.end(), record, lessFn());
    if (it != list.end() && *it == record) list.erase(it);
}

void RowSet::sortOrder() {
    // The offered order is used once, and only when its key fields match; otherwise order_ is
    // rebuilt from stored_ and sorted.
    if (offered_ && offered_->keyFields == keyFields_) {
        order_ = std::move(offered_->rows);
        offered_.reset();
        return;
    }
    order_.clear();
    order_.reserve(stored_.size());
    for (const auto& record : stored_) order_.push_back(record.get());
    sortByKeys(schema_, keyFields_, order_);
}

void RowSet::rebuildPassing() {
    passing_.clear();
    if (!filtering()) return;
    // Filtering order_ keeps passing_ in key order, which insertSorted and eraseSorted rely on.
    std::copy_if(order_.begin(), order_.end(), std::back_inserter(passing_),
                 [this](const Record* record) { return tests_.passedBy(*record); });
}

}  // namespace quillon
