/*
 * Checks how tables react to files they cannot use: damaged, foreign or unreadable databases, and
 * destinations that cannot be written. writeBytes and runSql create the damage directly through
 * QFile and the SQLite C API, bypassing Table. Opening such a file either throws a TableError that
 * names the path or, through openOrCreate and the installed reporter, reports it once, and the
 * file stays byte for byte the same. Further tests cover failed saves that keep the rows for a
 * later close, the wording of failure causes, and the guarded helper.
 */
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "tables/failure_cause.h"
#include "tables/opener.h"
#include "tests/tables/table_fixture.h"

namespace quillon::testing {
namespace {

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // Truncate empties any existing file, so an empty array leaves a zero-length file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void runSql(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    // EXPECT rather than ASSERT, so the handle is still closed when the statement fails.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class DamagedFileTest : public TableTest {
protected:
    // Tests install reporters that capture their own local lists; clearing the reporter keeps
    // later tests from writing into a list that no longer exists.
    void TearDown() override { setTableErrorReporter({}); }
};

TEST_F(DamagedFileTest, UnreadableFileIsReportedOnceLeftUntouchedAndTheTableStaysClosed) {
    struct Damage {
        const char* name;
        std::function<void(const QString&)> make;
    };
    const Damage damages[] = {
        {"not a database", [](const QString& p) { writeBytes(p, "just some text\n"); }},
        {"empty file", [](const QString& p) { writeBytes(p, ""); }},
        {"other table", [](const QString& p) { runSql(p, "create table Other(ID INTEGER)"); }},
        {"missing column",
         [](const QString& p) {
             runSql(
                 p,
                 "create table Sample(ID INTEGER, Name TEXT, Count INTEGER, Small "
                 "INTEGER, Flag INTEGER, Data BLOB); insert into Sample values(1,'a',1,1,1,x'00')");
         }},
        {"damaged header",
         [this](const QString& p) {
             writeSample({"a", "b"});
             QByteArray bytes = fileBytes(p);
             // The first 16 bytes are SQLite's file header string, so overwriting them makes the
             // file unrecognizable as a database.
             bytes.replace(0, 16, "garbage garbage!");
             writeBytes(p, bytes);
         }},
        {"damaged metadata",
         [this](const QString& p) {
             writeSample({"a", "b"});
             // The page of the QuillonMeta table is looked up in sqlite_master. Pages are numbered
             // from 1, so with 4096-byte pages, page 3 starts at byte (3 - 1) * 4096 = 8192.
             const int page =
                 query(p, "SELECT rootpage FROM sqlite_master WHERE name = 'QuillonMeta'")
                     .value(0)
                     .toInt();
             const int pageSize = query(p, "PRAGMA page_size").value(0).toInt();
             ASSERT_GT(page, 1);
             QByteArray bytes = fileBytes(p);
             // Only that page is overwritten; the header stays intact, so the file still opens as
             // a database and fails only when the metadata is read.
             bytes.replace((page - 1) * pageSize, pageSize, QByteArray(pageSize, '\xee'));
             writeBytes(p, bytes);
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        QFile::remove(path());
        damage.make(path());
        // Captured before any open, so the final comparison shows that neither way of opening
        // wrote to the file.
        const QByteArray before = fileBytes(path());

        Table direct(sampleSchema());
        direct.setFileName(path());
        try {
            direct.open();
            ADD_FAILURE() << "open() accepted the file";
        } catch (const TableError& error) {
            EXPECT_TRUE(error.message().contains(path())) << error.message().toStdString();
        }
        EXPECT_FALSE(direct.active());

        QStringList reports;
        setTableErrorReporter([&](const TableFailure& failure) { reports << failure.message; });
        Table opened(sampleSchema());
        // openOrCreate returns false and leaves the table inactive: no existing file was loaded,
        // and no new one was created over the damaged file.
        EXPECT_FALSE(openOrCreate(opened, path()));
        EXPECT_FALSE(opened.active());
        ASSERT_EQ(reports.size(), 1);
        EXPECT_TRUE(reports[0].contains(path()));
        // These calls on the inactive table must neither write the file nor report again, which
        // the count checks below confirm.
        opened.append();
        opened.saveToFile();
        closeReporting(opened);
        direct.close();
        EXPECT_EQ(reports.size(), 1);
        EXPECT_EQ(fileBytes(path()), before) << "the file is never touched";
        EXPECT_FALSE(QFileInfo::exists(path() + "-journal"));
    }
}

TEST_F(DamagedFileTest, FailedCloseNamesTheFileAndKeepsTheRowsForTheNextAttempt) {
    // A plain file where a folder is needed makes every write beneath it fail.
    writeBytes(path("plain-file"), "not a folder");
    const QString unwritable = path("plain-file/Sample.cds");
    Table table(sampleSchema());
    table.setFileName(unwritable);
    table.createDataSet();
    addRows(table, {"a"});
    try {
        table.saveToFile();
        ADD_FAILURE() << "saveToFile() did not fail";
    } catch (const TableError& error) {
        EXPECT_TRUE(error.message().contains(unwritable)) << error.message().toStdString();
    }
    EXPECT_TRUE(table.active()) << "a failed save leaves the table as it was";
    EXPECT_EQ(table.recordCount(), 1);

    QList<TableFailure> reports;
    setTableErrorReporter([&](const TableFailure& failure) { reports << failure; });
    closeReporting(table);
    // After a failed close the table stays open and keeps its rows, so the close can be tried
    // again.
    EXPECT_TRUE(table.active());
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].message.contains(unwritable));
    EXPECT_EQ(reports[0].path, unwritable);
    EXPECT_TRUE(reports[0].writing);

    // The way is free again: the same close now writes what the table held.
    ASSERT_TRUE(QFile::remove(path("plain-file")));
    // Replacing the file with a folder of the same name lets the repeated close succeed.
    ASSERT_TRUE(QDir(dir.path()).mkdir("plain-file"));
    closeReporting(table);
    EXPECT_FALSE(table.active());
    EXPECT_EQ(reports.size(), 1);
    EXPECT_EQ(query(unwritable, "select Name from Sample"), QStringList{"a"});
}

// The message says what is wrong in the user's words.
TEST_F(DamagedFileTest, FailuresNameTheirCause) {
    // A folder at the table's own path makes open() fail as a read and the save below fail as a
    // write.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Sample.cds"));
    Table table(sampleSchema());
    table.setFileName(path());
    try {
        table.open();
        ADD_FAILURE() << "a folder was opened as a table";
    } catch (const TableError& error) {
        EXPECT_TRUE(error.message().endsWith("Sample.cds\": is a folder"))
            << error.message().toStdString();
        EXPECT_EQ(error.kind(), TableError::Kind::Reading);
    }
    struct Case {
        QString file;
        QString cause;
    };
    for (const Case& c : {Case{path(), "is a folder"},
                          Case{path("missing/Sample.cds"), "the folder does not exist"}}) {
        SCOPED_TRACE(c.file.toStdString());
        table.setFileName(c.file);
        table.createDataSet();
        try {
            table.saveToFile();
            ADD_FAILURE() << "the save did not fail";
        } catch (const TableError& error) {
            EXPECT_TRUE(error.message().endsWith(c.cause)) << error.message().toStdString();
            EXPECT_EQ(error.kind(), TableError::Kind::Writing);
            EXPECT_EQ(error.path(), c.file);
        }
    }
}

TEST(FailureCauseTest, SqliteFailuresAreNamedByWhatHappened) {
    using sqlite::SqliteFailure;
    struct Case {
        SqliteFailure failure;
        QString cause;
    };
    const Case cases[] = {
        {SqliteFailure("database or disk is full", SQLITE_FULL), "the disk is full"},
        {SqliteFailure("disk I/O error", SQLITE_IOERR, ENOSPC), "the disk is full"},
        {SqliteFailure("attempt to write a readonly database", SQLITE_READONLY),
         "permission denied"},
        {SqliteFailure("unable to open database file", SQLITE_CANTOPEN, EACCES),
         "permission denied"},
        // Only failed system calls carry an errno worth naming.
        {SqliteFailure("file is not a database", SQLITE_NOTADB, ENOENT), "file is not a database"},
    };
    // ENOSPC turns a generic I/O error into the disk-full cause, and EACCES turns a cannot-open
    // error into permission denied.
    for (const Case& c : cases)
        EXPECT_EQ(tablefile::causeOf(c.failure), c.cause) << c.failure.what();
}

TEST_F(DamagedFileTest, OpenerCreatesMissingFilesAndLoadsExistingOnes) {
    Table table(sampleSchema());
    // false: the file did not exist, so an empty table was created and opened.
    EXPECT_FALSE(openOrCreate(table, path()));
    EXPECT_TRUE(table.active());
    addRows(table, {"a"});
    table.close();
    Table again(sampleSchema());
    // true: the existing file was loaded with its rows.
    EXPECT_TRUE(openOrCreate(again, path()));
    EXPECT_EQ(names(again), QStringList({"a"}));
}

TEST_F(DamagedFileTest, GuardedReportsFailuresAndTellsWhetherTheStepRan) {
    QStringList reports;
    setTableErrorReporter([&](const TableFailure& failure) { reports << failure.message; });
    // guarded returns true only when the step finishes. A TableError and a std::runtime_error are
    // both reported with their messages and make it return false.
    EXPECT_TRUE(guarded([] {}));
    EXPECT_FALSE(guarded([] { throw TableError("table failed"); }));
    EXPECT_FALSE(guarded([] { throw std::runtime_error("other failure"); }));
    EXPECT_EQ(reports, QStringList({"table failed", "other failure"}));
}

}  // namespace
}  // namespace quillon::testing
