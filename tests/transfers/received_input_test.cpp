// Received input judged before use: descriptions, addresses, transfer files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "collections/received_transfer.h"
#include "collections/transfer_files.h"
#include "tables/received_table.h"
#include "tables/schemas.h"
#include "tests/support/stored_rows.h"

namespace {

using namespace quillon::transfer;

// Tests the checks that received data passes before use. kindOf sorts a hint by its case-sensitive
// prefix. receivedAddress takes the first line of received bytes, and fitAddress keeps only
// addresses it judges fit, with control characters removed. transferFileName accepts just the two
// transfer names. storeTransferFile and checkReceivedTableFile accept a table file only if it
// matches the transfer schema and holds nothing more. The ReceivedFiles fixture builds table files
// in a temporary folder, keeps their bytes and deletes each file, so every case can also check
// that the folder holds nothing unexpected.
TEST(ReceivedInput, KindsGoByTheCaseSensitivePrefix) {
    // Only the exact-case prefixes "Text", "File" and "EMail" pick a kind. A longer hint still
    // matches by its prefix; a shorter, lower-case or preceded one gives Other.
    const QList<std::pair<QString, ReceivedKind>> cases{
        {"TextURL", ReceivedKind::Text},
        {"Text", ReceivedKind::Text},
        {"text", ReceivedKind::Other},
        {"Tex", ReceivedKind::Other},
        {"", ReceivedKind::Other},
        {"XText", ReceivedKind::Other},
        {"FileTranLists.cds", ReceivedKind::File},
        {"EMail", ReceivedKind::EMail},
        {"EMai", ReceivedKind::Other},
        {"email", ReceivedKind::Other},
    };
    // Each failure prints its hint, so the failing case is named.
    for (const auto& [hint, kind] : cases) EXPECT_EQ(kindOf(hint), kind) << hint.toStdString();
}

TEST(ReceivedInput, OnlyFitAddressesAreOpened) {
    const QList<std::pair<QByteArray, std::optional<QString>>> cases{
        {"http://a.example/\n", "http://a.example/"},
        {"https://a.example/x?y=1\nsecond line\n", "https://a.example/x?y=1"},
        {"  ftp://files.example/  \r\n", "ftp://files.example/"},
        {"example.org\n", "example.org"},
        {"localhost:8080/page\n", "localhost:8080/page"},
        {"\xef\xbb\xbfhttp://bom.example/\n", "http://bom.example/"},
        {"http://a\x01\x1b.example/\n", "http://a.example/"},
        {"File:/etc/passwd\n", std::nullopt},
        {"file:///etc/passwd\n", std::nullopt},
        {"javascript:alert(1)\n", std::nullopt},
        {"data:text/html,x\n", std::nullopt},
        {"   \n", std::nullopt},
        {"\nhttp://second.example/\n", std::nullopt},
        {"", std::nullopt},
        {"http://" + QByteArray(kMostAddressChars, 'a') + "\n", std::nullopt},
    };
    for (const auto& [data, expected] : cases)
        EXPECT_EQ(receivedAddress(data), expected) << data.left(40).toStdString();
}

// The one rule for every received address: a text resource's, a bookmark's, a list entry's.
TEST(ReceivedInput, HostileAddressesAreRefusedWhateverTheirSpelling) {
    // Each entry must give nullopt: any letter case, a control character inside the scheme, an
    // empty rest, a bare path or share, and a colon followed by digits as in "File:1/" or
    // "JavaScript:1?".
    const QStringList refused{
        "File:1/../../../etc/passwd",  // "File:" and a digit is no port
        "file:1/..",
        "FILE:/etc/passwd",
        "fIlE:///etc/passwd",
        "file:",
        "/etc/passwd",
        "\\server\\share",
        "javascript:alert(document.cookie)",
        "JavaScript:1?x",  // digits up to "?" are no port
        "java\x01script:alert(1)",
        "data:text/html,<script>alert(1)</script>",
        "vbscript:msgbox",
        "mailto:a@b.example",
        "localhost:/x",
        "about:blank",
        "",
    };
    for (const QString& address : refused)
        EXPECT_EQ(fitAddress(address), std::nullopt) << address.toStdString();
    // Accepted addresses come back without surrounding blanks or control and format characters,
    // otherwise unchanged, letter case included; a colon after a slash is no scheme.
    const QList<std::pair<QString, QString>> accepted{
        {"localhost:8080/x", "localhost:8080/x"},
        {"example.org:80", "example.org:80"},
        {"HTTPS://A.EXAMPLE/", "HTTPS://A.EXAMPLE/"},
        {"ftp://files.example/f", "ftp://files.example/f"},
        {" http://a.example/\u202e\x1b ", "http://a.example/"},
        {"www.example.org/a:b", "www.example.org/a:b"},
    };
    for (const auto& [address, expected] : accepted)
        EXPECT_EQ(fitAddress(address), expected) << address.toStdString();
}

TEST(ReceivedInput, OnlyTheTwoTransferFileNamesAreAccepted) {
    // Only the exact names after the "File" prefix map to kBookmarksFile or kListsFile. Paths,
    // other tables, other letter case, a trailing blank or no name at all give nullopt.
    EXPECT_EQ(transferFileName("FileTranBookMrks.cds"), kBookmarksFile);
    EXPECT_EQ(transferFileName("FileTranLists.cds"), kListsFile);
    for (const char* hint :
         {"File../TranLists.cds", "File/tmp/x", "FileOptions.cds", "FileTRANLISTS.CDS", "File",
          "FileTranLists.cds ", "Filex/TranLists.cds", "TextTranLists.cds"})
        EXPECT_FALSE(transferFileName(hint).has_value()) << hint;
}

// Gives each test an empty temporary folder, and builds received files there only long enough to
// take their bytes.
class ReceivedFiles : public ::testing::Test {
protected:
    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }
    // An unopenable or missing file reads as empty bytes, so a missing file compares as empty.
    QByteArray bytesOf(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The bytes of a file made only to be received; the file itself goes.
    QByteArray takeBytes(const QString& name) const {
        const QByteArray bytes = bytesOf(name);
        QFile::remove(path(name));
        return bytes;
    }
    // A lists transfer file with one row, built with writeLists and kept only as bytes, so the
    // folder is back to its prior contents when the call returns.
    QByteArray validLists() const {
        writeLists(path("made.cds"), {{"News", "Daily", "http://news/"}});
        return takeBytes("made.cds");
    }
    // A table file of another schema under the transfer table's name.
    QByteArray tableFile(const quillon::TableSchema& schema, const QList<QStringList>& rows) {
        quillon::testing::writeRows(schema, path("other.cds"), rows);
        return takeBytes("other.cds");
    }

    QTemporaryDir folder;
};

TEST_F(ReceivedFiles, AValidFileReplacesTheOldOneWhole) {
    // The old file holds a different row, "Old", so a partial merge would show up in the read-back
    // rows.
    writeLists(path(kListsFile), {{"Old", " ", "http://old/"}});
    QString why;
    ASSERT_TRUE(storeTransferFile(folder.path(), kListsFile, validLists(), why))
        << why.toStdString();
    const QList<ListRow> rows = readLists(path(kListsFile));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().list, "News");
    // The folder listing, hidden files included, shows no temporary or side files left after the
    // store.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{kListsFile});
}

TEST_F(ReceivedFiles, AnythingElseLeavesTheOldFileAndNothingBehind) {
    writeLists(path(kListsFile), {{"Old", " ", "http://old/"}});
    const QByteArray old = bytesOf(kListsFile);
    const QByteArray valid = validLists();
    // Three schemas one step off the transfer schema (an added column, a renamed column and a
    // column of another type), each to be refused.
    quillon::TableSchema extraColumn = quillon::schemas::tranLists();
    extraColumn.fields.append({"Extra", quillon::FieldType::String, 10});
    quillon::TableSchema renamed = quillon::schemas::tranLists();
    renamed.fields[2].name = "Description";
    quillon::TableSchema integerUrl = quillon::schemas::tranLists();
    integerUrl.fields[3].type = quillon::FieldType::Integer;
    // "damaged" overwrites 200 bytes from offset 100 with 0xff; "truncated" keeps only the first
    // half of a valid file.
    const QList<std::pair<const char*, QByteArray>> cases{
        {"garbage", "this is not a table file at all"},
        {"empty", QByteArray()},
        {"truncated", valid.left(valid.size() / 2)},
        {"damaged", QByteArray(valid).replace(100, 200, QByteArray(200, '\xff'))},
        {"options table", tableFile(quillon::schemas::options(), {})},
        {"bookmarks table", tableFile(quillon::schemas::tranBookMrks(), {{"p", "f", "n", "u"}})},
        {"extra column", tableFile(extraColumn, {})},
        {"renamed column", tableFile(renamed, {})},
        {"integer address", tableFile(integerUrl, {})},
    };
    // For each case the call fails with a reason, the old file's bytes are unchanged and no other
    // file is left in the folder.
    for (const auto& [name, bytes] : cases) {
        QString why;
        EXPECT_FALSE(storeTransferFile(folder.path(), kListsFile, bytes, why)) << name;
        EXPECT_FALSE(why.isEmpty()) << name;
        EXPECT_TRUE(bytesOf(kListsFile) == old) << name;
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{kListsFile})
            << name;
    }
}

TEST_F(ReceivedFiles, AFileInWalModeLeavesNoSideFileStoredReadOrRefused) {
    const QString made = path("made.cds");
    writeLists(made, {{"News", "Daily", "http://news/"}});
    // Switches the file to WAL journal mode with the sqlite3 command-line tool, which must be on
    // the path for this test.
    ASSERT_EQ(std::system(qPrintable(
                  QStringLiteral("sqlite3 '%1' 'PRAGMA journal_mode = WAL' >/dev/null").arg(made))),
              0);
    const QByteArray wal = takeBytes("made.cds");
    // Byte 18 of an SQLite header is the file-format write version, which is 2 in WAL mode.
    ASSERT_EQ(wal.at(18), 2) << "a WAL-mode file";
    // The same file holding a trigger as well.
    {
        QFile trap(path("trap.cds"));
        ASSERT_TRUE(trap.open(QIODevice::WriteOnly));
        trap.write(wal);
    }
    // Adds a trigger to a WAL copy, so the refusal below has to come from the schema check on a
    // WAL-mode file.
    ASSERT_EQ(std::system(qPrintable(
                  QStringLiteral("sqlite3 '%1' 'CREATE TRIGGER Trap AFTER INSERT ON TranLists "
                                 "BEGIN SELECT 1; END'")
                      .arg(path("trap.cds")))),
              0);
    const QByteArray trapped = takeBytes("trap.cds");
    ASSERT_EQ(trapped.at(18), 2) << "still a WAL-mode file";
    const QStringList onlyTheFile{kListsFile};
    QString why;
    // A refused store leaves the folder empty: no kListsFile existed yet, and no -wal or -shm file
    // is left behind.
    EXPECT_FALSE(storeTransferFile(folder.path(), kListsFile, trapped, why));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    // The same WAL file without the trigger is accepted, and neither storing nor readLists leaves
    // a side file next to it.
    ASSERT_TRUE(storeTransferFile(folder.path(), kListsFile, wal, why)) << why.toStdString();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), onlyTheFile);
    EXPECT_EQ(readLists(path(kListsFile)).size(), 1);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), onlyTheFile);
}

// checkReceivedTableFile returns empty text for a fit file; a view, a trigger or an extra table
// each give a reason.
TEST_F(ReceivedFiles, FilesThatCouldRunCodeAreRefused) {
    const QString made = path("trap.cds");
    writeLists(made, {{"News", "Daily", "http://news/"}});
    for (const char* sql : {"CREATE VIEW Peek AS SELECT 1",
                            "CREATE TRIGGER Trap AFTER INSERT ON TranLists BEGIN SELECT 1; END",
                            "CREATE TABLE Extra (x)"}) {
        // Each statement is applied to a fresh copy of the same valid file, so each addition is
        // judged alone.
        const QString copy = path("copy.cds");
        QFile::remove(copy);
        QFile::copy(made, copy);
        ASSERT_EQ(std::system(qPrintable(QStringLiteral("sqlite3 '%1' '%2'").arg(copy, sql))), 0);
        EXPECT_FALSE(quillon::checkReceivedTableFile(quillon::schemas::tranLists(), copy,
                                                     quillon::kMostReceivedTableBytes)
                         .isEmpty())
            << sql;
    }
    EXPECT_TRUE(quillon::checkReceivedTableFile(quillon::schemas::tranLists(), made,
                                                quillon::kMostReceivedTableBytes)
                    .isEmpty());
}

}  // namespace
