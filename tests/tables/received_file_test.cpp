// Table files from elsewhere (a paired device, a folder to restore from), checked before use.
#include <QDir>
#include <QFile>

#include "tables/received_table.h"
#include "tests/tables/table_fixture.h"

namespace quillon::testing {
namespace {

// SetUp writes a two-row sample file; each test checks that file or copies of it changed by SQL.
class ReceivedFile : public TableTest {
protected:
    void SetUp() override { writeSample({"one", "two"}); }

    // A copy of the sample file changed by `statements`, one at a time.
    QString changedCopy(const QStringList& statements) {
        const QString copy = path("copy.cds");
        // QFile::copy does not overwrite, so the copy of an earlier call is removed first.
        QFile::remove(copy);
        EXPECT_TRUE(QFile::copy(path(), copy));
        for (const QString& sql : statements) query(copy, sql);
        return copy;
    }

    // An empty result means accepted; any other text is the refusal. mostBytes caps the file size.
    QString check(const QString& file, qint64 mostBytes = kMostReceivedTableBytes) const {
        return checkReceivedTableFile(sampleSchema(), file, mostBytes);
    }

    // Hidden files are listed too, so a -wal, -shm or dot file left beside the checked file shows.
    QStringList filesBeside() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

TEST_F(ReceivedFile, OnlyTheTableAsATableFileMakesItPasses) {
    EXPECT_EQ(check(path()), QString());
    // The sample's own columns, so a table rebuilt from them differs only in the clause added.
    const QString columns =
        "\"ID\" INTEGER, \"Name\" TEXT, \"Count\" INTEGER, \"Small\" INTEGER, "
        "\"Flag\" INTEGER, \"Moment\" TEXT, \"Data\" BLOB";
    // Each entry changes one thing in an otherwise accepted copy, and every one must be refused.
    const QList<std::pair<const char*, QStringList>> refused{
        {"trigger that empties the table",
         {"CREATE TRIGGER Wipe AFTER INSERT ON Sample BEGIN DELETE FROM Sample; END"}},
        {"view under the table's name over the real rows",
         {"ALTER TABLE Sample RENAME TO Hidden", "CREATE VIEW Sample AS SELECT * FROM Hidden"}},
        {"view with the table's columns and no table",
         {"DROP TABLE Sample",
          "CREATE VIEW Sample AS SELECT 1 AS ID, 'x' AS Name, 1 AS Count, 1 AS Small, 0 AS Flag, "
          "'' AS Moment, x'00' AS Data"}},
        {"index", {"CREATE INDEX ByName ON Sample (Name)"}},
        {"further table", {"CREATE TABLE Extra (x)"}},
        {"constraint that refuses every save",
         {"DROP TABLE Sample", "CREATE TABLE \"Sample\" (" + columns + ", CHECK (0))"}},
        {"hidden generated column",
         {"ALTER TABLE Sample ADD COLUMN Extra INTEGER GENERATED ALWAYS AS (1) VIRTUAL"}},
        {"table without rowid",
         {"DROP TABLE Sample",
          "CREATE TABLE \"Sample\" (" + columns + ", PRIMARY KEY (\"ID\")) WITHOUT ROWID"}},
        {"value of another kind", {"UPDATE Sample SET Count = 'many'"}},
        {"metadata table made otherwise",
         {"DROP TABLE QuillonMeta", "CREATE TABLE QuillonMeta (Name, Value, More)"}},
        {"missing table", {"DROP TABLE Sample"}},
    };
    for (const auto& [name, statements] : refused)
        EXPECT_NE(check(changedCopy(statements)), QString()) << name;
    // A 100-byte cap is below the size of the sample file, so the size check refuses it with "too
    // large".
    EXPECT_EQ(check(path(), 100), "too large");
}

// Opened read-only, a file in WAL mode gets a -wal and a -shm file beside it.
TEST_F(ReceivedFile, AFileInWalModeLeavesNothingBesideItAcceptedOrRefused) {
    const QString accepted = changedCopy({"PRAGMA journal_mode = WAL"});
    QFile::rename(accepted, path("accepted.cds"));
    const QString refused =
        changedCopy({"PRAGMA journal_mode = WAL",
                     "CREATE TRIGGER Wipe AFTER INSERT ON Sample BEGIN SELECT 1; END"});
    QFile::rename(refused, path("refused.cds"));
    // Byte 18 of an SQLite header is the write version; 2 means WAL mode.
    ASSERT_EQ(fileBytes(path("accepted.cds")).at(18), 2) << "a WAL-mode file";
    ASSERT_EQ(fileBytes(path("refused.cds")).at(18), 2) << "a WAL-mode file";
    const QStringList before = filesBeside();

    EXPECT_EQ(check(path("accepted.cds")), QString());
    EXPECT_NE(check(path("refused.cds")), QString());
    // Neither check leaves a file beside the checked one.
    EXPECT_EQ(filesBeside(), before);
}

}  // namespace
}  // namespace quillon::testing
