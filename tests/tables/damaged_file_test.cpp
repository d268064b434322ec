#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>

#include "tables/opener.h"
#include "tests/tables/table_fixture.h"

namespace quillon::testing {
namespace {

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void runSql(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class DamagedFileTest : public TableTest {
protected:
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
             bytes.replace(0, 16, "garbage garbage!");
             writeBytes(p, bytes);
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        QFile::remove(path());
        damage.make(path());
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
        setTableErrorReporter([&](const QString& message) { reports << message; });
        Table opened(sampleSchema());
        EXPECT_FALSE(openOrCreate(opened, path()));
        EXPECT_FALSE(opened.active());
        ASSERT_EQ(reports.size(), 1);
        EXPECT_TRUE(reports[0].contains(path()));
        opened.append();
        opened.saveToFile();
        closeReporting(opened);
        direct.close();
        EXPECT_EQ(reports.size(), 1);
        EXPECT_EQ(fileBytes(path()), before) << "the file is never touched";
        EXPECT_FALSE(QFileInfo::exists(path() + "-journal"));
    }
}

TEST_F(DamagedFileTest, WriteFailureNamesTheFileAndStillClosesTheTable) {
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

    QStringList reports;
    setTableErrorReporter([&](const QString& message) { reports << message; });
    closeReporting(table);
    EXPECT_FALSE(table.active());
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains(unwritable));
}

TEST_F(DamagedFileTest, OpenerCreatesMissingFilesAndLoadsExistingOnes) {
    Table table(sampleSchema());
    EXPECT_FALSE(openOrCreate(table, path()));
    EXPECT_TRUE(table.active());
    addRows(table, {"a"});
    table.close();
    Table again(sampleSchema());
    EXPECT_TRUE(openOrCreate(again, path()));
    EXPECT_EQ(names(again), QStringList({"a"}));
}

TEST_F(DamagedFileTest, GuardedReportsFailuresAndTellsWhetherTheStepRan) {
    QStringList reports;
    setTableErrorReporter([&](const QString& message) { reports << message; });
    EXPECT_TRUE(guarded([] {}));
    EXPECT_FALSE(guarded([] { throw TableError("table failed"); }));
    EXPECT_FALSE(guarded([] { throw std::runtime_error("other failure"); }));
    EXPECT_EQ(reports, QStringList({"table failed", "other failure"}));
}

}  // namespace
}  // namespace quillon::testing
