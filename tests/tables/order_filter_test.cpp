/*
 * Key order, filters and locate are checked on a Table held in memory, filled row by row through
 * addRow. Each test sets an index or a filter and reads the rows back through counts(), whose
 * Count values show which rows are visible and in what order. The cases cover code-point order
 * with Null first and stable ties, shared prefixes, several key fields, the cursor following a row
 * a post moves, filters bounding count, navigation and locate, and ordering and matching for every
 * field type.
 */
#include "tests/tables/table_fixture.h"

namespace quillon::testing {
namespace {

class OrderFilterTest : public TableTest {
protected:
    // Each test starts from an empty table with no file name set.
    void SetUp() override { table.createDataSet(); }

    // Appends, sets Name and Count and posts, so each row is in place before the next; ID is left
    // for the table to give, so IDs run 1, 2, 3 in call order.
    void addRow(const QVariant& name, int count) {
        table.append();
        table.setField(Name, name);
        table.setField(Count, count);
        table.post();
    }

    // Walks first to eof, so it moves the cursor and lists only the rows the current filter lets
    // through, in the current key order.
    QList<int> counts() {
        QList<int> result;
        for (table.first(); !table.eof(); table.next()) result << table.field(Count).toInt();
        return result;
    }

    Table table{sampleSchema()};
};

TEST_F(OrderFilterTest, KeyOrderIsByCodePointWithNullFirstAndStableForEqualKeys) {
    // U+1F600 is above U+FFFD as a code point, but its UTF-16 form starts with a surrogate below
    // 0xFFFD, so where these two land tells code-point order from UTF-16 order.
    const QString astral = QString::fromUcs4(U"\U0001F600");
    const QString lastBmp(QChar(0xFFFD));
    addRow("b", 1);
    addRow(astral, 2);
    addRow("B", 3);
    addRow(lastBmp, 4);
    addRow("a", 5);
    addRow(QVariant(), 6);
    addRow("b", 7);
    addRow(QString::fromUtf8("é"), 8);
    addRow("", 9);
    addRow("b", 10);
    table.setIndexFieldNames("Name");
    // Null (6), empty text (9), "B" (3), "a" (5), the three "b" rows in the order added (1, 7,
    // 10), "é" (8), U+FFFD (4), then the astral character (2).
    EXPECT_EQ(counts(), QList<int>({6, 9, 3, 5, 1, 7, 10, 8, 4, 2}));

    // An empty index name list returns to stored order.
    table.setIndexFieldNames("");
    EXPECT_EQ(counts(), QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// Addresses and folder names share long beginnings: the order still goes by the first code
// point that differs, wherever it lies.
TEST_F(OrderFilterTest, KeysWithLongSharedBeginningsOrderByTheirFirstDifference) {
    const QString shared = "http://127.0.0.1/page/";
    addRow(shared + "b", 1);
    addRow(shared + QString::fromUcs4(U"\U0001F600"), 2);
    addRow(shared + QChar(0xFFFD), 3);
    addRow(shared, 4);
    addRow(shared + "ab", 5);
    addRow(shared + "a", 6);
    addRow(shared.left(5) + "x", 7);
    table.setIndexFieldNames("Name");
    // The bare prefix (4) is shortest and comes first; then "a", "ab", "b", U+FFFD, the astral
    // one. Row 7 differs at position 5, where 'x' is above '/', so it comes last.
    EXPECT_EQ(counts(), QList<int>({4, 6, 5, 1, 3, 2, 7}));
}

TEST_F(OrderFilterTest, SeveralKeyFieldsAndEqualKeysKeepStoredOrderAfterEdits) {
    addRow("x", 2);
    addRow("x", 1);
    addRow("w", 2);
    addRow("x", 1);
    // Count is the first key and Name breaks its ties.
    table.setIndexFieldNames("Count;Name");
    // Finds the only "w" row, ID 3, whose edit makes its keys equal to ID 1's.
    table.locate("Name", "w");
    table.edit();
    table.setField(Name, QStringLiteral("x"));
    table.post();
    QStringList ids;
    for (table.first(); !table.eof(); table.next())
        ids << table.field(ID).toString() + table.field(Name).toString();
    // Count 1 holds IDs 2 and 4, Count 2 holds IDs 1 and 3; within each, equal keys keep stored
    // order, the edited row included.
    EXPECT_EQ(ids, QStringList({"2x", "4x", "1x", "3x"}));
}

TEST_F(OrderFilterTest, CurrentRowFollowsItsRecordWhenAPostMovesIt) {
    addRow("a", 1);
    addRow("b", 2);
    addRow("c", 3);
    table.setIndexFieldNames("Name");
    table.first();
    table.edit();
    table.setField(Name, QStringLiteral("z"));
    table.post();
    EXPECT_EQ(table.field(Count), QVariant(1));
    // recNo counts from 0 here: after the edit the order is b, c, z, so the moved row is at
    // position 2.
    EXPECT_EQ(table.recNo(), 2);

    table.append();
    table.setField(Name, QStringLiteral("m"));
    table.post();
    // The new order is b, c, m, z, so the appended row is at position 2 and stays current.
    EXPECT_EQ(table.recNo(), 2);
    EXPECT_EQ(table.field(Name).toString(), "m");
}

TEST_F(OrderFilterTest, FilterRestrictsCountNavigationAndLocateToVisibleRows) {
    addRow("list1", 1);
    addRow("list2", 2);
    addRow("list1", 3);
    addRow("List1", 4);
    addRow("it's", 5);
    table.setIndexFieldNames("Name");
    table.setFiltered(true);

    // Matching is exact and case-sensitive: "List1" (Count 4) is left out.
    table.setFilter({{"Name", "list1"}});
    EXPECT_EQ(table.recordCount(), 2);
    EXPECT_EQ(counts(), QList<int>({1, 3}));
    EXPECT_FALSE(table.locate("Count", 2)) << "hidden rows are not found";
    EXPECT_TRUE(table.locate("Count", 3));
    // Position 1 among the visible rows, not in the whole table.
    EXPECT_EQ(table.recNo(), 1);

    // The apostrophe is matched as a plain character.
    table.setFilter({{"Name", "it's"}});
    EXPECT_EQ(counts(), QList<int>({5}));

    // Several entries must all match.
    table.setFilter({{"Name", "list1"}, {"Count", 3}});
    EXPECT_EQ(counts(), QList<int>({3}));

    table.setFilter({});
    EXPECT_EQ(table.recordCount(), 5);

    // A filter set while filtering is off takes hold only when filtering is switched on.
    table.setFilter({{"Name", "list2"}});
    table.setFiltered(false);
    EXPECT_EQ(table.recordCount(), 5);
    table.setFiltered(true);
    EXPECT_EQ(table.recordCount(), 1);
}

TEST_F(OrderFilterTest, PostedRowsJoinOrLeaveTheFilteredView) {
    addRow("keep", 1);
    table.setFiltered(true);
    table.setFilter({{"Name", "keep"}});
    // A row posted while filtered shows only if it matches; this one is hidden but kept.
    addRow("other", 2);
    addRow("keep", 3);
    EXPECT_EQ(counts(), QList<int>({1, 3}));
    table.first();
    table.edit();
    table.setField(Name, QStringLiteral("gone"));
    table.post();
    EXPECT_EQ(counts(), QList<int>({3}));
    table.setFiltered(false);
    // The edited row and the hidden row are still in the table.
    EXPECT_EQ(table.recordCount(), 3);
}

// Null and empty text are told apart by locate and by filters alike.
TEST_F(OrderFilterTest, NullAndEmptyTextAreDistinctInFiltersAndLocate) {
    addRow(QVariant(), 1);
    addRow("", 2);
    EXPECT_TRUE(table.locate("Name", QVariant()));
    EXPECT_EQ(table.field(Count), QVariant(1));
    EXPECT_TRUE(table.locate("Name", ""));
    EXPECT_EQ(table.field(Count), QVariant(2));
    table.setFiltered(true);
    table.setFilter({{"Name", ""}});
    EXPECT_EQ(counts(), QList<int>({2}));
}

TEST_F(OrderFilterTest, LocateMatchesEveryFieldExactly) {
    addRow("a", 1);
    addRow("a", 2);
    addRow("A", 2);
    // Rows are in stored order, so the second row, at position 1, is the first with both values.
    EXPECT_TRUE(table.locate({"Name", "Count"}, {"a", 2}));
    EXPECT_EQ(table.recNo(), 1);
    // The trailing space makes the text differ; no trimming is done.
    EXPECT_FALSE(table.locate({"Name", "Count"}, {"a ", 2}));
    EXPECT_EQ(table.recNo(), 1) << "a failed search leaves the cursor";
    // A value list shorter than its field list, an unknown filter field and an unknown index field
    // each throw.
    EXPECT_THROW(table.locate(QStringList{"Name"}, QVariantList{}), TableError);
    EXPECT_THROW(table.setFilter({{"Nope", 1}}), TableError);
    EXPECT_THROW(table.setIndexFieldNames("Name;Nope"), TableError);
}

// Numbers, flags, moments and bytes order by their value (bytes as unsigned), Null first, and
// match only themselves.
TEST_F(OrderFilterTest, EveryFieldTypeOrdersAndMatchesByItsValue) {
    const QDate day(2024, 1, 1);
    struct Case {
        const char* field;
        QVariantList ordered;
    };
    // Count reaches beyond 16 bits, Moment holds a time before 1970, and Data puts a shorter
    // prefix before its extension and 0x7f before 0x80, so bytes compare unsigned.
    const Case cases[] = {
        {"Count", {QVariant(), -70000, -1, 0, 3, 2147483647}},
        {"Small", {QVariant(), -32768, -1, 2, 32767}},
        {"Flag", {QVariant(), false, true}},
        {"Moment",
         {QVariant(), QDateTime(QDate(1969, 12, 31), QTime(23, 0)), QDateTime(day, QTime(10, 0)),
          QDateTime(day, QTime(10, 0, 1))}},
        {"Data",
         {QVariant(), QByteArray(""), QByteArray("\x01"), QByteArray("\x01\x00", 2),
          QByteArray("\x7f"), QByteArray("\x80"), QByteArray("\xff")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        Table rows{sampleSchema()};
        rows.createDataSet();
        // Added last to first, so that stored order is not the order sought.
        for (qsizetype i = c.ordered.size() - 1; i >= 0; --i) {
            rows.append();
            // Name holds the value's position in the sorted list, so reading names back gives 0,
            // 1, 2… when the order is right.
            rows.setField(Name, QString::number(i));
            rows.setField(c.field, c.ordered[i]);
            rows.post();
        }
        rows.setIndexFieldNames(c.field);
        QStringList expected;
        for (qsizetype i = 0; i < c.ordered.size(); ++i) expected << QString::number(i);
        EXPECT_EQ(names(rows), expected);
        for (qsizetype i = 0; i < c.ordered.size(); ++i) {
            ASSERT_TRUE(rows.locate(c.field, c.ordered[i]));
            EXPECT_EQ(rows.field(Name).toString(), QString::number(i));
            // The filter is set before filtering is switched on, and each value must match exactly
            // one row, Null included.
            rows.setFilter({{c.field, c.ordered[i]}});
            rows.setFiltered(true);
            EXPECT_EQ(rows.recordCount(), 1);
            rows.setFiltered(false);
        }
    }
}

}  // namespace
}  // namespace quillon::testing
