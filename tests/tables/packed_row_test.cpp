/*
 * PackedRow packs a row of QVariant values and gives them back one at a time by value(pos) or all
 * together by unpack(n); the first test requires both paths to return each value unchanged.
 * expectIdentical is the shared check, stricter than QVariant equality. The Table tests then
 * follow texts that UTF-8 cannot carry unchanged through order and locate, texts in the file that
 * are not plain UTF-8 through reading, filtering and a whole write, and appendText on a pending
 * and on a posted row.
 */
#include "tables/packed_row.h"

#include <QSize>
#include <QTimeZone>
#include <cmath>
#include <limits>

#include "tests/tables/table_fixture.h"

namespace quillon::testing {
namespace {

// The same type, the same value and, for texts and bytes, the same nullness.
void expectIdentical(const QVariant& read, const QVariant& packed) {
    // Fatal on a type mismatch, so an int read back as a qlonglong, or a bool read back as a
    // number, stops here.
    ASSERT_EQ(read.typeId(), packed.typeId()) << packed.typeName();
    // NaN is unequal to itself, so for NaN only its NaN-ness is checked.
    if (packed.typeId() == QMetaType::Double && std::isnan(packed.toDouble())) {
        EXPECT_TRUE(std::isnan(read.toDouble()));
        return;
    }
    EXPECT_EQ(read, packed);
    if (packed.typeId() == QMetaType::QString) {
        EXPECT_EQ(read.toString().isNull(), packed.toString().isNull());
        EXPECT_EQ(read.toString().size(), packed.toString().size());
    }
    if (packed.typeId() == QMetaType::QByteArray) {
        EXPECT_EQ(read.toByteArray().isNull(), packed.toByteArray().isNull());
    }
    // QDateTime equality compares the instant only, so a UTC time and the same instant in local
    // time would pass without these checks on spec and offset.
    if (packed.typeId() == QMetaType::QDateTime) {
        EXPECT_EQ(read.toDateTime().timeSpec(), packed.toDateTime().timeSpec());
        EXPECT_EQ(read.toDateTime().offsetFromUtc(), packed.toDateTime().offsetFromUtc());
    }
}

TEST(PackedRowTest, EveryValueReadsBackAsItWasPacked) {
    // The milliseconds check that sub-second parts survive packing.
    const QDateTime local(QDate(2024, 10, 27), QTime(2, 30, 15, 250));
    // Pairs that plain equality could confuse: -0.0 beside 0, a null and an empty text, a null and
    // an empty byte array, and one instant as local time, as UTC and at a fixed offset of -5
    // hours.
    const QVector<QVariant> values = {
        QVariant(),
        false,
        true,
        0,
        std::numeric_limits<int>::min(),
        std::numeric_limits<int>::max(),
        qlonglong(-1),
        std::numeric_limits<qlonglong>::min(),
        std::numeric_limits<qlonglong>::max(),
        1.5,
        -0.0,
        std::numeric_limits<double>::quiet_NaN(),
        QString(),
        QString(""),
        QString("https://www.example.com/"),
        QString::fromUtf8("Grüße, € and \U0001F600"),
        QString(QChar(0)) + "after a nul",
        QString(QChar(0xD800)) + "lone high surrogate",
        "lone low surrogate" + QString(QChar(0xDC00)),
        QString(QChar(0xFEFF)) + "leading byte order mark",
        QByteArray(),
        QByteArray(""),
        QByteArray("\x00\xff\x80", 3),
        local,
        local.toUTC(),
        QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59), QTimeZone(-5 * 3600)),
    };
    const PackedRow row(values);
    // unpack is told how many values to produce; here it is the full count.
    const QVector<QVariant> unpacked = row.unpack(int(values.size()));
    for (int pos = 0; pos < values.size(); ++pos) {
        SCOPED_TRACE(pos);
        expectIdentical(row.value(pos), values[pos]);
        expectIdentical(unpacked[pos], values[pos]);
    }
    // A type with no packed form throws TableError.
    EXPECT_THROW(PackedRow(QVector<QVariant>{QSize(1, 2)}), TableError);
}

using PackedTextTest = TableTest;

// Texts UTF-8 cannot carry unchanged are kept as they are, and still order by code point and
// match only themselves.
TEST_F(PackedTextTest, TextsUtf8CannotCarryKeepTheirValueOrderAndMatches) {
    // A lone surrogate has no UTF-8 form, and a leading U+FEFF could be lost as a byte order mark;
    // both must still be kept.
    const QString loneSurrogate = QString(QChar(0xD800)) + "x";
    const QString markFirst = QString(QChar(0xFEFF)) + "z";
    const QString astral = QString::fromUcs4(U"\U0001F600");
    Table table(sampleSchema());
    table.createDataSet();
    for (const QString& name :
         QStringList{astral, loneSurrogate, QString(QChar(0xFFFD)), markFirst, "b"}) {
        table.append();
        table.setField(Name, name);
        table.post();
    }
    table.setIndexFieldNames("Name");
    // The lone surrogate sorts after U+FFFD and before the astral character, not where its unit
    // 0xD800 would put it under UTF-16 order.
    EXPECT_EQ(names(table),
              QStringList({"b", markFirst, QString(QChar(0xFFFD)), loneSurrogate, astral}));
    for (const QString& name : QStringList{loneSurrogate, markFirst}) {
        ASSERT_TRUE(table.locate("Name", name));
        EXPECT_EQ(table.field(Name).toString(), name);
        // Without its first character the text does not match, so neither the mark nor the
        // surrogate is dropped or ignored when matching.
        EXPECT_FALSE(table.locate("Name", name.mid(1)));
    }
}

// A stored text that is not the UTF-8 of what it reads as reads as before and is equal to the
// text it reads as, in filters as in a whole write.
TEST_F(PackedTextTest, StoredTextsThatAreNotPlainUtf8ReadAndMatchAsTheirText) {
    struct Case {
        const char* stored;  // as SQL
        QString read;
    };
    // Each stored value is raw bytes cast to text, paired with the text it must read as.
    const Case cases[] = {
        {"CAST(x'EFBBBF61' AS TEXT)", "a"},
        {"CAST(x'61C062' AS TEXT)", QString("a") + QChar(0xFFFD) + "b"},
        {"CAST(x'C3BC' AS TEXT)", QString::fromUtf8("ü")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        QFile::remove(path());
        writeSample({"row"});
        query(path(), QString("UPDATE Sample SET Name = %1").arg(c.stored));
        Table table(sampleSchema());
        table.setFileName(path());
        table.open();
        table.first();
        EXPECT_EQ(table.field(Name).toString(), c.read);
        // The filter uses the text as read, not the stored bytes.
        table.setFilter({{"Name", c.read}});
        table.setFiltered(true);
        EXPECT_EQ(table.recordCount(), 1);
        table.saveToFile(path("copy.cds"));
        // A whole write stores the UTF-8 of the text as read, so the copy holds plain UTF-8, not
        // the original bytes.
        EXPECT_EQ(query(path("copy.cds"), "SELECT hex(Name) FROM Sample"),
                  QStringList({QString::fromLatin1(c.read.toUtf8().toHex().toUpper())}));
        table.close();
    }
}

// A field's text appended in place is the text field() gives, a null one told apart, whether
// the row is posted (read from its packed cells) or pending.
TEST_F(PackedTextTest, AppendedTextIsTheFieldsTextNullnessIncluded) {
    struct Case {
        int field;
        QVariant value;
    };
    const Case cases[] = {
        {Name, QString("https://www.example.com/")},
        {Name, QString::fromUtf8("Grüße, € and \U0001F600")},
        {Name, QString(QChar(0xD800)) + "lone surrogate"},
        {Name, QString("")},
        {Name, QString()},
        {Count, 42},
        {Flag, true},
        {Moment, QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9))},
        {Data, QByteArray("bytes")},
        {Data, QVariant()},
    };
    // One table for all cases; each case appends its own row.
    Table table(sampleSchema());
    table.createDataSet();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        table.append();
        table.setField(c.field, c.value);
        for (const bool posted : {false, true}) {
            if (posted) table.post();
            // The expected text is taken from field() itself, so 42 gives "42" and a Null gives a
            // null text.
            const QString expected = table.field(c.field).toString();
            QString appended("before:");
            // The return value says whether text was added; for a Null field nothing is appended
            // and false is returned, the same before and after the post.
            EXPECT_EQ(table.appendText(c.field, appended), !expected.isNull()) << posted;
            EXPECT_EQ(appended, "before:" + expected) << posted;
        }
    }
    QString appended;
    // A field position outside the schema throws.
    EXPECT_THROW(table.appendText(99, appended), TableError);
}

}  // namespace
}  // namespace quillon::testing
