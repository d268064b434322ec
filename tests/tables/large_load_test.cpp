/*
 * Twenty thousand rows are written straight into the sample file by one recursive SQL insert, then
 * opened through Table and read back in rowid order against what expectedRow predicts for each row
 * index. expectedRow mirrors the CASE arms of the insert field by field, so a change to one must
 * be made in the other. Rowids are 2, 4, … 40000, leaving gaps the load must not fill or reorder.
 * A final append checks that the next ID follows the largest stored ID, not the last row's.
 */
#include <QDateTime>

#include "tests/tables/table_fixture.h"

namespace quillon::testing {
namespace {

using LargeLoadTest = TableTest;

// Enough rows that the load is shared among several threads.
constexpr int rowCount = 20000;
constexpr int highId = 90000;  // held by a row in the middle of the table

// Gives row i's values in field order ID to Data, as the SQL CASE arms store them. For i = 6: Name
// "név 6" (6 % 4 is 2), Count 6 - 10000 = -9994, Small Null (6 % 3 is 0), Flag false, Moment Null,
// Data the two bytes.
QVariantList expectedRow(int i) {
    const QVariant null;
    const QVariant name = i % 4 == 0   ? null
                          : i % 4 == 1 ? QVariant(QString(""))
                                       : QVariant(QString::fromUtf8("név %1").arg(i));
    // A text that is not a moment is kept as it is stored.
    const QVariant moment = i % 3 == 1   ? QVariant(QDateTime(QDate(2016, 3, 5), QTime(9, 7, 4)))
                            : i % 3 == 2 ? QVariant(QString("not a moment"))
                                         : null;
    const QVariant data = i % 2 == 0   ? QVariant(QByteArray("\x00\xff", 2))
                          : i % 4 == 1 ? QVariant(QByteArray(""))
                                       : null;
    // Only row 10000 holds highId in place of its index, so the largest ID sits mid-table and not
    // at the end.
    return {i == rowCount / 2 ? highId : i,
            name,
            i % 5 == 0 ? null : QVariant(i - rowCount / 2),
            i % 3 == 0 ? null : QVariant(i % 100),
            QVariant(i % 2 == 1),
            moment,
            data};
}

TEST_F(LargeLoadTest, EveryRowLoadsInStoredOrderWithItsValues) {
    writeSample({});
    // Rowids with gaps, as deletes leave them.
    query(path(),
          QStringLiteral(
              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
              "INSERT INTO Sample(rowid, ID, Name, Count, Small, Flag, Moment, Data) "
              "SELECT 2 * i, CASE WHEN i = %2 THEN %3 ELSE i END, "
              "CASE i % 4 WHEN 0 THEN NULL WHEN 1 THEN '' ELSE 'név ' || i END, "
              "CASE WHEN i % 5 = 0 THEN NULL ELSE i - %2 END, "
              "CASE WHEN i % 3 = 0 THEN NULL ELSE i % 100 END, i % 2, "
              "CASE i % 3 WHEN 0 THEN NULL WHEN 1 THEN '2016-03-05T09:07:04' "
              "ELSE 'not a moment' END, "
              "CASE WHEN i % 2 = 0 THEN x'00ff' WHEN i % 4 = 1 THEN x'' END FROM n")
              .arg(rowCount)
              .arg(rowCount / 2)
              .arg(highId));

    Table table(sampleSchema());
    table.setFileName(path());
    table.open();
    ASSERT_EQ(table.recordCount(), rowCount);
    int i = 1;
    // i advances with the cursor, so the nth row read must be the nth inserted; any reordering
    // fails at the first mismatch.
    for (table.first(); !table.eof(); table.next(), ++i) {
        const QVariantList expected = expectedRow(i);
        for (int pos = ID; pos <= Data; ++pos) {
            const QVariant value = table.field(pos);
            ASSERT_EQ(value, expected[pos]) << "row " << i << " field " << pos;
            // Validity is compared on its own so a Null read as an empty text or empty bytes, or
            // the reverse, is reported plainly.
            ASSERT_EQ(value.isValid(), expected[pos].isValid()) << "row " << i << " field " << pos;
        }
    }
    // Only reached with i at 20001 when eof came after exactly rowCount rows.
    EXPECT_EQ(i, rowCount + 1);

    table.append();
    // The last row holds ID 20000, yet the next is 90001.
    EXPECT_EQ(table.field(ID), QVariant(highId + 1)) << "AutoInc goes on after the highest value";
}

}  // namespace
}  // namespace quillon::testing
