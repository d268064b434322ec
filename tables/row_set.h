#pragma once

#include <QPair>
#include <optional>
#include <vector>

#include "tables/key_order.h"
#include "tables/record.h"
#include "tables/table.h"
#include "tables/table_file.h"

namespace quillon {

// Equality tests joined by AND over a row's fields; no tests pass every row.
class RowTests {
public:
    using Test = QPair<int, QVariant>;  // field position, value in field form

    RowTests() = default;
    RowTests(const TableSchema& schema, const QVector<Test>& tests);

    bool isEmpty() const { return positions_.isEmpty(); }
    bool passedBy(const Record& record) const;

private:
    const TableSchema* schema_ = nullptr;
    QVector<int> positions_;
    PackedRow values_;  // one per test, in the same order
};

// The posted rows of a table in stored order (ascending rowid), with the key order over all
// of them and the rows that pass the filter, kept up to date as rows are added, changed and
// removed.
class RowSet {
public:
    using Test = RowTests::Test;

    explicit RowSet(const TableSchema& schema) : schema_(schema) {}

    // An order offered with the rows is taken, instead of sorting them, when the key fields
    // are set to its own before any row changes.
    void reset(tablefile::Rows rows, std::optional<KeyOrder> offered = std::nullopt);
    const tablefile::Rows& stored() const { return stored_; }
    Record* find(qint64 rowid) const;

    // The visible rows: every row in key order, or only those passing the filter.
    const std::vector<Record*>& visible() const { return filtering() ? passing_ : order_; }
    int positionOf(const Record* record) const;  // among the visible rows, -1 when hidden

    Record* add(const QVector<QVariant>& values);  // goes to the end of the stored order
    void change(Record* record, const QVector<QVariant>& values);
    void remove(Record* record);

    // Key fields by position; rowid orders equal keys, so equal keys keep stored order.
    void setKeyFields(QVector<int> keyFields);
    // Equality tests joined by AND; no tests shows every row.
    void setTests(const QVector<Test>& tests);

private:
    bool filtering() const { return !tests_.isEmpty(); }
    bool keyLess(const Record* a, const Record* b) const;
    auto lessFn() const {
        return [this](const Record* a, const Record* b) { return keyLess(a, b); };
    }
    void insertSorted(std::vector<Record*>& list, Record* record) const;
    void eraseSorted(std::vector<Record*>& list, const Record* record) const;
    void sortOrder();
    void rebuildPassing();

    const TableSchema& schema_;
    tablefile::Rows stored_;
    std::vector<Record*> order_;
    std::vector<Record*> passing_;
    QVector<int> keyFields_;
    RowTests tests_;
    std::optional<KeyOrder> offered_;
    qint64 nextRowid_ = 1;
};

}  // namespace quillon
