/*
 * TableReadAhead reads the table files in a folder for the given schemas ahead of their opening,
 * and tablefile::takeReadAhead hands a stored result to one taker. A read is handed over only
 * once, only for a schema with the same fields, and only while the file is unchanged. An entry may
 * name a key to sort by ahead; such rows serve that order only until a row changes. An entry may
 * also name a field, and then the file is read ahead only when some row leaves that field empty. A
 * file that cannot be read fails on open with the same message as without any read ahead.
 */
#include "tables/read_ahead.h"

#include <QFile>

#include "tests/tables/table_fixture.h"

namespace quillon::testing {
namespace {

class ReadAheadTest : public TableTest {
protected:
    // Lists each row's Name in the order the contents hold them; QVector::value gives an invalid
    // QVariant for a row too short, which reads as empty text.
    static QStringList namesIn(const tablefile::Contents& contents) {
        QStringList result;
        for (const auto& record : contents.rows) result << record->values.value(Name).toString();
        return result;
    }

    // A member, so the address passed to each TableReadAhead stays valid while it lives.
    const TableSchema schema = sampleSchema();
};

TEST_F(ReadAheadTest, RowsReadAheadAreTakenOnceAndOnlyForTheSameUnchangedFile) {
    writeSample({"a", "b"});
    {
        // No sort key and no field to ask: the whole file is read ahead.
        const TableReadAhead ahead({{&schema, {}}}, dir.path());
        const std::optional<tablefile::Contents> taken = tablefile::takeReadAhead(schema, path());
        ASSERT_TRUE(taken);
        EXPECT_EQ(namesIn(*taken), QStringList({"a", "b"}));
        EXPECT_FALSE(tablefile::takeReadAhead(schema, path())) << "taken once";
    }
    {
        const TableReadAhead ahead({{&schema, {}}}, dir.path());
        TableSchema otherFields = schema;
        otherFields.fields.removeLast();
        // A schema with one field fewer gets nothing.
        EXPECT_FALSE(tablefile::takeReadAhead(otherFields, path()));
        writeSample({"c"});
        // The rewrite after the read ahead makes the stored rows stale, so nothing is handed over
        // and open reads the new file.
        EXPECT_FALSE(tablefile::takeReadAhead(schema, path())) << "the file changed since";
        Table table(schema);
        table.setFileName(path());
        table.open();
        EXPECT_EQ(names(table), QStringList{"c"});
    }
}

// Rows sorted as they are read ahead serve that key order only until a row changes; an index the
// schema lacks leaves the file to be read the usual way.
TEST_F(ReadAheadTest, RowsSortedAheadKeepTheKeyOrderOfTheTable) {
    writeSample({"pear", "apple", "fig", "apple"});
    const QStringList sorted = {"apple", "apple", "fig", "pear"};
    {
        // Rows are sorted on Name ahead, yet the table still opens in stored order; the sort
        // serves only once that index is set.
        const TableReadAhead ahead({{&schema, "Name"}}, dir.path());
        Table table(schema);
        table.setFileName(path());
        table.open();
        EXPECT_EQ(names(table), QStringList({"pear", "apple", "fig", "apple"}));
        table.setIndexFieldNames("Name");
        EXPECT_EQ(names(table), sorted);
        table.first();
        // The two "apple" rows hold IDs 2 and 4.
        EXPECT_EQ(table.field(ID).toInt(), 2) << "equal keys in stored order";
    }
    {
        // "Nothing" names no field, so nothing is sorted ahead and the index set before open still
        // gives Name order.
        const TableReadAhead ahead({{&schema, "Nothing"}}, dir.path());
        Table table(schema);
        table.setFileName(path());
        table.setIndexFieldNames("Name");
        table.open();
        EXPECT_EQ(names(table), sorted);
    }
    {
        const TableReadAhead ahead({{&schema, "Name"}}, dir.path());
        Table table(schema);
        table.setFileName(path());
        table.open();
        table.last();
        table.edit();
        // The last row was the second "apple"; the change must show in the key order, not the
        // order sorted ahead.
        table.setField(Name, "aardvark");
        table.post();
        table.setIndexFieldNames("Name");
        EXPECT_EQ(names(table), QStringList({"aardvark", "apple", "fig", "pear"}));
    }
}

// A file to be read ahead only when a row leaves its fields empty is asked first; one without
// such a row is left to be read when opened.
TEST_F(ReadAheadTest, AFileIsReadAheadOnlyWhenARowLeavesTheFieldsEmpty) {
    const struct {
        const char* stored;
        const char* update;  // run on the file before reading ahead, if any
        bool holdsEmpty;
    } cases[] = {
        {"names only", nullptr, false},
        {"an empty name", "UPDATE Sample SET Name = '' WHERE rowid = 2", true},
        {"a Null name", "UPDATE Sample SET Name = NULL WHERE rowid = 1", true},
        {"a number kept as stored", "UPDATE Sample SET Name = 0 WHERE rowid = 1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        writeSample({"a", "b"});
        if (c.update) query(path(), c.update);
        const TableReadAhead ahead({{&schema, {}, "Name"}}, dir.path());
        EXPECT_EQ(ahead.holdsRowWithEmpty(schema), c.holdsEmpty);
        // The file is read ahead exactly when holdsRowWithEmpty says so.
        EXPECT_EQ(tablefile::takeReadAhead(schema, path()).has_value(), c.holdsEmpty);
        Table table(schema);
        table.setFileName(path());
        table.open();
        // Either way open gives both rows.
        EXPECT_EQ(table.recordCount(), 2);
    }
    QFile::remove(path());
    const TableReadAhead missing({{&schema, {}, "Name"}}, dir.path());
    // A missing file gives nothing to ask, so it is treated as one to read.
    EXPECT_TRUE(missing.holdsRowWithEmpty(schema)) << "nothing to tell: opened as ever";
}

// A file the read ahead cannot read is read again when opened and fails the same way.
TEST_F(ReadAheadTest, AFileThatCannotBeReadReportsAsWithoutReadingAhead) {
    QFile damaged(path());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' are not a readable table file.
    damaged.write(QByteArray(4096, 'x'));
    damaged.close();
    Table plain(schema);
    plain.setFileName(path());
    QString expected;
    try {
        plain.open();
    } catch (const TableError& error) {
        // The message from an open with no read ahead is the one the read-ahead case must match.
        expected = QString::fromUtf8(error.what());
    }
    ASSERT_FALSE(expected.isEmpty());

    const TableReadAhead ahead({{&schema, {}, "Name"}}, dir.path());
    // A file that cannot be asked counts as holding an empty field, so it is read ahead and fails
    // there too.
    EXPECT_TRUE(ahead.holdsRowWithEmpty(schema)) << "a file that cannot be asked is read";
    Table table(schema);
    table.setFileName(path());
    try {
        table.open();
        ADD_FAILURE() << "a damaged file opened";
    } catch (const TableError& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()), expected);
    }
}

}  // namespace
}  // namespace quillon::testing
