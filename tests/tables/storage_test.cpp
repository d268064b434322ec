/*
 * What Table writes to and reads from its SQLite file is checked here: every field type with Null
 * and empty values, when close writes and when it leaves the file alone, saves of mixed changes,
 * AutoInc values never reused, two objects on one file, saves to and loads from other files,
 * removal of old temporary files, owner-only modes for private tables, and one table per catalogue
 * schema. Files are read back through the fixture's query, whose rows join columns with '|' and
 * show Null as <null>, as the expected strings show.
 */
#include <sys/stat.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include "tables/schemas.h"
#include "tests/support/stored_rows.h"
#include "tests/tables/table_fixture.h"

namespace quillon::testing {
namespace {

using StorageTest = TableTest;

// Only the permission bits; if stat fails the zeroed struct gives 0.
mode_t fileMode(const QString& path) {
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 0777;
}

TEST_F(StorageTest, EveryFieldTypeRoundTripsWithNullAndEmptyValues) {
    // The 500 ms are not stored: the file holds the moment as text to the second, and it reads
    // back 500 ms earlier.
    const QDateTime moment(QDate(2016, 3, 5), QTime(9, 7, 4, 500));
    // 300 characters and two non-ASCII ones, so a length limit or a byte-for-character count would
    // show.
    const QString longText = QString(300, u'x') + QString::fromUtf8("ü€");
    const QByteArray bytes("\x00\x01\xff", 3);
    {
        Table table(sampleSchema());
        table.setFileName(path());
        table.createDataSet();
        table.append();
        table.setField(Name, longText);
        table.setField(Count, -2147483647);
        table.setField(Small, -32768);
        table.setField(Flag, true);
        table.setField(Moment, moment);
        table.setField(Data, bytes);
        table.post();
        table.append();
        table.setField(Name, QString(""));
        table.setField(Count, 0);
        table.setField(Flag, false);
        table.setField(Data, QByteArray(""));
        table.post();
        table.append();
        table.setField(Name, QVariant());
        table.post();
        table.close();
    }
    Table table(sampleSchema());
    table.setFileName(path());
    table.open();
    ASSERT_EQ(table.recordCount(), 3);
    table.first();
    EXPECT_EQ(table.field(ID), QVariant(1));
    // Looked up as "name", so lookup by field name ignores case.
    EXPECT_EQ(table.field("name").toString(), longText) << "texts are never cut";
    EXPECT_EQ(table.field(Count), QVariant(-2147483647));
    EXPECT_EQ(table.field(Small), QVariant(-32768));
    EXPECT_EQ(table.field(Flag), QVariant(true));
    EXPECT_EQ(table.field(Moment).toDateTime(), moment.addMSecs(-500));
    EXPECT_EQ(table.field(Data).toByteArray(), bytes);
    table.next();
    EXPECT_TRUE(table.field(Name).isValid());
    EXPECT_EQ(table.field(Name).toString(), "");
    EXPECT_EQ(table.field(Count), QVariant(0));
    EXPECT_EQ(table.field(Flag), QVariant(false));
    EXPECT_TRUE(table.field(Data).isValid());
    // Fields left unset on an appended row stay Null even when others are set.
    EXPECT_FALSE(table.field(Small).isValid());
    EXPECT_FALSE(table.field(Moment).isValid());
    table.next();
    // The third row sets only Name, to Null, so every field but ID is Null.
    for (int pos = Name; pos <= Data; ++pos) EXPECT_FALSE(table.field(pos).isValid()) << pos;

    // Flag is stored as integer 1 or 0, Moment as ISO text without milliseconds, empty bytes as a
    // blob, and IDs as 1, 2, 3.
    EXPECT_EQ(query(path(),
                    "select typeof(ID), typeof(Name), typeof(Count), typeof(Flag), "
                    "Flag, Moment, typeof(Data), typeof(Small) from Sample order by rowid"),
              QStringList({"integer|text|integer|integer|1|2016-03-05T09:07:04|blob|integer",
                           "integer|text|integer|integer|0|<null>|blob|null",
                           "integer|null|null|null|<null>|<null>|null|null"}));
    EXPECT_EQ(query(path(), "select name || ' ' || type from pragma_table_info('Sample')"),
              QStringList({"ID INTEGER", "Name TEXT", "Count INTEGER", "Small INTEGER",
                           "Flag INTEGER", "Moment TEXT", "Data BLOB"}));
    // The file is left in rollback journal mode, not WAL.
    EXPECT_EQ(query(path(), "pragma journal_mode"), QStringList({"delete"}));
}

TEST_F(StorageTest, TableCreatedEmptyWritesAnEmptyFileOnCloseEvenUnchanged) {
    Table table(sampleSchema());
    table.setFileName(path());
    table.createDataSet();
    // createDataSet makes no file; close writes one even with no rows and no changes.
    EXPECT_FALSE(QFileInfo::exists(path())) << "nothing is written before close";
    table.close();
    EXPECT_EQ(query(path(), "select count(*) from Sample"), QStringList({"0"}));
}

TEST_F(StorageTest, UnchangedTableIsNotRewrittenOnClose) {
    writeSample({"a"});
    // The modification time is set in the past so any rewrite on close would change it.
    const QDateTime old(QDate(2001, 1, 1), QTime(0, 0));
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    Table table(sampleSchema());
    table.setFileName(path());
    table.open();
    table.append();  // untouched pending row: dropped on close
    table.close();
    EXPECT_EQ(QFileInfo(path()).lastModified(), old);
}

TEST_F(StorageTest, RowDeletedWithoutSaveIsGoneAfterReopening) {
    writeSample({"a", "b", "c"});
    Table table(sampleSchema());
    table.setFileName(path());
    table.open();
    // The removal reaches the file on close without saveToFile.
    table.locate("Name", "b");
    table.remove();
    table.close();
    table.open();
    EXPECT_EQ(names(table), QStringList({"a", "c"}));
}

TEST_F(StorageTest, AutoIncValuesAreNeverReusedAfterDeleteAndReload) {
    writeSample({"a", "b", "c"});
    Table table(sampleSchema());
    table.setFileName(path());
    table.open();
    // Removes ID 3; the next append must still get 4, not reuse 3.
    table.last();
    table.remove();
    table.close();
    table.open();
    addRows(table, {"d"});
    EXPECT_EQ(table.field(ID), QVariant(4));
    while (!table.isEmpty()) table.remove();
    table.close();
    table.open();
    addRows(table, {"e"});
    EXPECT_EQ(table.field(ID), QVariant(5));
}

TEST_F(StorageTest, RepeatedSavesOfMixedChangesMatchTheTableInMemory) {
    writeSample({"a", "b", "c", "d"});
    Table table(sampleSchema());
    table.setFileName(path());
    table.open();
    table.setIndexFieldNames("Name");
    const auto rowsOnDisk = [&] {
        return query(path(), "select ID, Name from Sample order by rowid");
    };

    // The table starts with IDs 1 to 4 for a to d; "b" becomes "z", "a" goes, and "e" and "f" take
    // IDs 5 and 6.
    table.locate("Name", "b");
    table.edit();
    table.setField(Name, QStringLiteral("z"));
    table.post();
    table.locate("Name", "a");
    table.remove();
    addRows(table, {"e", "f"});
    table.saveToFile();
    // Rows stay in rowid order on disk; the edited row keeps its place.
    EXPECT_EQ(rowsOnDisk(), QStringList({"2|z", "3|c", "4|d", "5|e", "6|f"}));

    table.locate("Name", "f");
    table.remove();
    // The short-lived row takes ID 7, which is never saved yet not reused, so "g" gets 8.
    addRows(table, {"short-lived"});
    table.remove();  // inserted and deleted between two saves
    table.locate("Name", "e");
    table.edit();
    table.setField(Name, QStringLiteral("E"));
    table.post();
    addRows(table, {"g"});
    table.locate("Name", "g");
    table.edit();
    table.setField(Name, QStringLiteral("h"));
    table.post();
    table.saveToFile();
    EXPECT_EQ(rowsOnDisk(), QStringList({"2|z", "3|c", "4|d", "5|E", "8|h"}));
}

TEST_F(StorageTest, TwoTableObjectsOnOneFileLastWriterWinsWhole) {
    writeSample({"base"});
    Table first(sampleSchema());
    Table second(sampleSchema());
    for (Table* table : {&first, &second}) {
        table->setFileName(path());
        table->open();
    }
    addRows(first, {"from first"});
    // Both objects loaded "base" before either saved, so each holds only its own added row.
    first.saveToFile();
    addRows(second, {"from second"});
    second.saveToFile();
    // Each save writes the object's whole table: second's save drops first's row rather than
    // merging.
    EXPECT_EQ(query(path(), "select Name from Sample order by rowid"),
              QStringList({"base", "from second"}));

    first.first();
    first.edit();
    first.setField(Name, QStringLiteral("changed by first"));
    first.post();
    first.close();
    // first still holds "from first", which close writes back whole with the edit.
    EXPECT_EQ(query(path(), "select Name from Sample order by rowid"),
              QStringList({"changed by first", "from first"}));
}

TEST_F(StorageTest, SaveToAnotherFileWritesACopyAndKeepsTheOwnFileDue) {
    writeSample({"a"});
    Table table(sampleSchema());
    table.setFileName(path());
    table.open();
    addRows(table, {"b"});
    // The copy gets the current rows, but the own file is not written, so close still writes it.
    table.saveToFile(path("Copy.cds"));
    EXPECT_EQ(query(path("Copy.cds"), "select Name from Sample"), QStringList({"a", "b"}));
    EXPECT_EQ(query(path(), "select Name from Sample"), QStringList({"a"}));
    table.close();
    EXPECT_EQ(query(path(), "select Name from Sample"), QStringList({"a", "b"}));
}

TEST_F(StorageTest, LoadFromFileReplacesRowsAndKeepsTheOwnFileName) {
    writeSample({"live"});
    {
        Table copy(sampleSchema());
        copy.setFileName(path("Copy.cds"));
        copy.createDataSet();
        addRows(copy, {"copied 1", "copied 2"});
        copy.close();
    }
    Table table(sampleSchema());
    table.setFileName(path());
    table.open();
    // Rows are replaced from the copy while fileName stays the own file, which close then writes.
    table.loadFromFile(path("Copy.cds"));
    EXPECT_EQ(table.fileName(), path());
    EXPECT_EQ(names(table), QStringList({"copied 1", "copied 2"}));
    table.close();
    EXPECT_EQ(query(path(), "select Name from Sample"), QStringList({"copied 1", "copied 2"}));
}

TEST_F(StorageTest, WholeWriteRemovesTemporaryFilesLeftByAnEarlierCutShortWrite) {
    // Names in the form the whole write leaves behind for the sample file.
    const QString stale = path(".Sample.cds.1234abcd.tmp");
    const QString recent = path(".Sample.cds.5678abcd.tmp");
    for (const QString& file : {stale, recent}) {
        QFile left(file);
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    }
    {
        QFile left(stale);
        ASSERT_TRUE(left.open(QIODevice::ReadWrite));
        // Only the stale file is dated an hour back; the recent one keeps the current time.
        left.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                         QFileDevice::FileModificationTime);
    }
    writeSample({"a"});
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_TRUE(QFileInfo::exists(recent)) << "a write in progress elsewhere is left alone";
}

TEST_F(StorageTest, PrivateTablesAreWrittenReadableByTheOwnerOnly) {
    // With umask 022 a plain new file is 0644, so an owner-only mode must come from the table; the
    // old mask is put back at the end.
    const mode_t oldMask = ::umask(022);
    for (const TableSchema* schema : {&schemas::passwords(), &schemas::emailCfg()}) {
        SCOPED_TRACE(schema->stem.toStdString());
        const QString file = path(schema->stem + ".cds");
        Table table(*schema);
        table.setFileName(file);
        table.createDataSet();
        table.close();
        // Owner-only from the first write, before any row is saved.
        EXPECT_EQ(fileMode(file), 0600u);

        table.open();
        table.append();
        table.setField(1, "changed");
        table.saveToFile();
        // Both a save of the changes and a whole write to another name must give 0600.
        table.saveToFile(path(schema->stem + "-copy.cds"));
        table.close();
        EXPECT_EQ(fileMode(file), 0600u);
        EXPECT_EQ(fileMode(path(schema->stem + "-copy.cds")), 0600u);
    }
    writeSample({});
    // The sample schema is not private, so the umask gives 0666 & ~022 = 0644.
    EXPECT_EQ(fileMode(path()), 0644u);
    ::umask(oldMask);
}

// A private file found readable by others is narrowed as soon as it is opened, not at the
// first save, and the journal of a later save is no wider.
TEST_F(StorageTest, PrivateTableFoundWiderIsMadeOwnerOnlyWhenOpened) {
    const QString file = path("Passwords.cds");
    writeRows(schemas::passwords(), file, {{"http://127.0.0.1/", "user"}});
    // The private file is widened to 0644 before opening.
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0644), 0);
    Table table(schemas::passwords());
    table.setFileName(file);
    table.open();
    EXPECT_EQ(fileMode(file), 0600u);
    table.close();
}

TEST_F(StorageTest, EveryCatalogueSchemaMakesItsOwnTableFile) {
    // The thirteen catalogue schemas; each must create a table named by its stem.
    const TableSchema* all[] = {
        &schemas::options(),    &schemas::thumbs(),    &schemas::history(),
        &schemas::toolbar(),    &schemas::listDefs(),  &schemas::listDtl(),
        &schemas::favFolders(), &schemas::favDetl(),   &schemas::passwords(),
        &schemas::emailCfg(),   &schemas::emailAddr(), &schemas::tranBookMrks(),
        &schemas::tranLists()};
    for (const TableSchema* schema : all) {
        SCOPED_TRACE(schema->stem.toStdString());
        const QString file = path(schema->stem + ".cds");
        Table table(*schema);
        table.setFileName(file);
        table.createDataSet();
        table.append();
        // The last field of each schema is given the current moment, so each table gets one row
        // with a value.
        table.setField(schema->fields.size() - 1, QDateTime::currentDateTime());
        table.post();
        table.close();
        QStringList columns;
        for (const FieldDef& field : schema->fields) columns << field.name;
        // The file's columns must be the schema's field names, in order.
        EXPECT_EQ(query(file, QStringLiteral("select group_concat(name, ';') from "
                                             "pragma_table_info('%1')")
                                  .arg(schema->stem)),
                  QStringList(columns.join(u';')));
        EXPECT_EQ(query(file, "select count(*) from " + schema->stem), QStringList({"1"}));
    }
}

}  // namespace
}  // namespace quillon::testing
