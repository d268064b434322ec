#include <limits>

#include "tests/tables/table_fixture.h"

namespace quillon::testing {
namespace {

using KeptValuesTest = TableTest;

TEST_F(KeptValuesTest, AutoIncGoesOnPastTheLargestThirtyTwoBitNumber) {
    writeSample({"a"});
    const qint64 top = std::numeric_limits<qint32>::max();
    query(path(), QString("UPDATE Sample SET ID = %1").arg(top));
    Table table(sampleSchema());
    table.setFileName(path());
    table.open();
    addRows(table, {"b"});
    EXPECT_EQ(table.field(ID), QVariant(top + 1));
    table.close();
    EXPECT_EQ(query(path(), "SELECT ID FROM Sample ORDER BY rowid"),
              QStringList({QString::number(top), QString::number(top + 1)}));

    table.open();
    table.last();
    EXPECT_EQ(table.field(ID), QVariant(top + 1));
    addRows(table, {"c"});
    EXPECT_EQ(table.field(ID), QVariant(top + 2));
    table.close();
}

// A value the table cannot read as its field's type is read as it is stored and goes back to
// the file unchanged, by a save of the changes as by a whole write, when another field of its
// row changes.
TEST_F(KeptValuesTest, StoredValuesThatDoNotFitTheirFieldAreKeptAndWrittenBackUnchanged) {
    struct Case {
        const char* column;
        const char* stored;  // as SQL
        QVariant read;
    };
    const Case cases[] = {
        {"Moment", "'2024-02-30T10:00:00'", QString("2024-02-30T10:00:00")},
        {"Moment", "'someday'", QString("someday")},
        {"Count", "'many'", QString("many")},
        {"Count", "4294967296", qlonglong(4294967296)},
        {"Small", "70000", qlonglong(70000)},
        {"Flag", "2", qlonglong(2)},
        {"Count", "1.5", 1.5},
        {"Name", "x'00ff'", QByteArray("\x00\xff", 2)},
        {"Data", "'words'", QString("words")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 = %2").arg(c.column, c.stored).toStdString());
        QFile::remove(path());
        writeSample({"row"});
        query(path(), QString("UPDATE Sample SET %1 = %2").arg(c.column, c.stored));
        const QString check = QString("SELECT typeof(%1), quote(%1) FROM Sample").arg(c.column);
        const QStringList before = query(path(), check);

        Table table(sampleSchema());
        table.setFileName(path());
        table.open();
        table.first();
        const QVariant value = table.field(c.column);
        EXPECT_EQ(value, c.read);
        EXPECT_EQ(value.typeId(), c.read.typeId());
        table.edit();
        table.setField(c.column == QString("Name") ? Count : Name, 7);
        table.post();
        table.saveToFile();
        EXPECT_EQ(query(path(), check), before) << "save of the changes";
        table.saveToFile(path("copy.cds"));
        EXPECT_EQ(query(path("copy.cds"), check), before) << "whole write";

        // Ordered beside values of the field's type without harm.
        table.append();
        table.setField(Name, "second");
        table.post();
        table.setIndexFieldNames(c.column);
        EXPECT_EQ(table.recordCount(), 2);
        table.close();
    }
}

}  // namespace
}  // namespace quillon::testing
