// The account record, built and read back, and the received-account merge into the table.
#include "mail/account_record.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "mail/account_current.h"
#include "mail/account_fields.h"
#include "mail/account_store.h"
#include "passwords/scrambling.h"
#include "tables/schemas.h"

namespace quillon::mail {
namespace {

using namespace accountfields;

// Every one of the eleven fields is set; both ports differ from the 110 and 25 a new account gets,
// and the passwords go in already scrambled.
AccountRow sampleRow() {
    return {"Home",
            "pop3.example.org",
            995,
            "ann",
            scramblePassword("s3cret!"),
            "ann@x.org",
            "smtp3.example.org",
            40000,
            "None",
            "ann.smtp",
            scramblePassword("other#pw")};
}

// A record is a |##| header line and then the eleven fields one per line, each ended by a line
// feed, twelve lines in all; parsing those bytes gives the same fields back.
TEST(AccountRecord, BuildsTwelveLinesAndReadsThemBack) {
    const AccountRecord record = accountRecordFromRow(sampleRow());
    const QByteArray bytes = accountRecordBytes(record);
    // The scrambled passwords are computed here, so the expected bytes hold whatever
    // scramblePassword returns, as UTF-8.
    const QByteArray expected = "|##|\nHome\npop3.example.org\n995\nann\n" +
                                scramblePassword("s3cret!").toUtf8() +
                                "\nann@x.org\nsmtp3.example.org\n40000\nNone\nann.smtp\n" +
                                scramblePassword("other#pw").toUtf8() + "\n";
    EXPECT_EQ(bytes, expected);
    const auto parsed = parseAccountRecord(bytes);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->fields, record.fields);
}

// An empty row gives the header and eleven bare line feeds, so even the port fields come out as
// empty lines.
TEST(AccountRecord, FieldsWithoutValueAreEmptyLines) {
    EXPECT_EQ(accountRecordBytes(accountRecordFromRow(AccountRow{})),
              QByteArray("|##|\n") + QByteArray(11, '\n'));
}

// Each refused variant differs from a good record by one change, so the reason given belongs to
// that change alone.
TEST(AccountRecord, ReadsOrRefusesReceivedBytes) {
    const QByteArray good = accountRecordBytes(accountRecordFromRow(sampleRow()));
    QByteArray crlf = good;
    crlf.replace("\n", "\r\n");
    QByteArray badPort = good;
    // Matching the line feeds on both sides limits the change to the POP port line; 40000 is the
    // SMTP port of the sample row.
    badPort.replace("\n995\n", "\n99x\n");
    QByteArray zeroPort = good;
    zeroPort.replace("\n995\n", "\n0\n");
    QByteArray hugePort = good;
    hugePort.replace("\n40000\n", "\n65536\n");
    QByteArray blankPort = good;
    // A port line of spaces counts as no value and is accepted, unlike 0 or letters.
    blankPort.replace("\n995\n", "\n  \n");
    // CRLF line ends, a missing final line feed and a leading UTF-8 byte-order mark are accepted;
    // a line more or fewer, a port outside 1 to 65535, bytes that are not UTF-8, input above
    // kMaxAccountRecordBytes and no bytes at all are refused.
    const struct {
        const char* what;
        QByteArray bytes;
        bool accepted;
    } cases[] = {
        {"as built", good, true},
        {"carriage returns", crlf, true},
        {"no final line feed", good.chopped(1), true},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF" + good, true},
        {"an empty line more", good + "\n", false},
        {"blank port line", blankPort, true},
        {"eleven lines", good.left(good.lastIndexOf('\n', good.size() - 2) + 1), false},
        {"a thirteenth line", good + "more\n", false},
        {"letters in a port", badPort, false},
        {"port 0", zeroPort, false},
        {"port 65536", hugePort, false},
        {"not UTF-8", good + "\xFF\xFE\xFD", false},
        {"too large", good + QByteArray(kMaxAccountRecordBytes, 'a'), false},
        {"empty", QByteArray(), false},
    };
    // Every refusal must fill why with a reason, and every accepted record holds exactly eleven
    // fields, the header not counted.
    for (const auto& c : cases) {
        QString why;
        const auto parsed = parseAccountRecord(c.bytes, &why);
        EXPECT_EQ(bool(parsed), c.accepted) << c.what << ": " << why.toStdString();
        if (parsed) {
            EXPECT_EQ(parsed->fields.size(), 11) << c.what;
        } else {
            EXPECT_FALSE(why.isEmpty()) << c.what;
        }
    }
    // Carriage returns are not kept in the fields: CRLF input parses to the same fields as LF
    // input.
    EXPECT_EQ(parseAccountRecord(crlf)->fields, parseAccountRecord(good)->fields);
}

// Surrounding spaces are trimmed and only whole numbers from 1 to 65535 give a port; empty text,
// 0, negatives, 65536 and exponent forms give none.
TEST(AccountValues, PortsAndPasswords) {
    const struct {
        QString text;
        std::optional<int> port;
    } ports[] = {{"25", 25},
                 {" 465 ", 465},
                 {"587", 587},
                 {"65535", 65535},
                 {"40000", 40000},
                 {"0", std::nullopt},
                 {"65536", std::nullopt},
                 {"-1", std::nullopt},
                 {"", std::nullopt},
                 {"1e3", std::nullopt}};
    for (const auto& c : ports) EXPECT_EQ(portFromText(c.text), c.port) << c.text.toStdString();

    // Up to 20 characters pass and 21 is too long; spaces, quotes, a backslash and a tilde are
    // fine, while ä, a tab and a line feed are untranslatable.
    const struct {
        QString plain;
        PasswordProblem problem;
    } passwords[] = {{"", PasswordProblem::None},
                     {"a b\"c\\d~!", PasswordProblem::None},
                     {QString(20, 'x'), PasswordProblem::None},
                     {QString(21, 'x'), PasswordProblem::TooLong},
                     {"pässword", PasswordProblem::Untranslatable},
                     {"tab\there", PasswordProblem::Untranslatable},
                     {"line\nbreak", PasswordProblem::Untranslatable}};
    for (const auto& c : passwords)
        EXPECT_EQ(passwordProblem(c.plain), c.problem) << c.plain.toStdString();
}

// A row with an empty POP password leaves the current POP password alone, while the row's SMTP
// password replaces the current one and arrives unscrambled.
TEST(AccountValues, MakingARowCurrentKeepsPasswordsTheRowLacks) {
    CurrentAccount account;
    account.popPassword = "kept-pop";
    account.smtpPassword = "kept-smtp";
    AccountRow row = sampleRow();
    row.popPassword.clear();
    makeAccountCurrent(row, account);
    EXPECT_EQ(account.popServer, "pop3.example.org");
    EXPECT_EQ(account.popPort, 995);
    EXPECT_EQ(account.popPassword, "kept-pop");
    EXPECT_EQ(account.smtpPassword, "other#pw");
    EXPECT_EQ(account.smtpPort, 40000);
    // The smtpType None gives login kind 0 and Simple Login gives 1.
    EXPECT_EQ(account.smtpLoginKind, 0);
    row.smtpType = "Simple Login";
    makeAccountCurrent(row, account);
    EXPECT_EQ(account.smtpLoginKind, 1);
}

// Stores received records into an EMailCfg.cds file in a scratch folder and reopens the file after
// each store, so every check reads what was written.
class ReceivedAccount : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        path = folder.path() + "/EMailCfg.cds";
        reopen();
    }
    void reopen() {
        // The new-record and before-post hooks are cleared so the open runs without them, and
        // attachAccountSteps sets them again afterwards.
        table.onNewRecord = nullptr;
        table.onBeforePost = nullptr;
        ASSERT_TRUE(openAccountTable(table, path));
        attachAccountSteps(table);
    }
    // A record that does not parse fails the check before anything is stored.
    void store(const QByteArray& bytes) {
        const auto record = parseAccountRecord(bytes);
        ASSERT_TRUE(record);
        storeAccountRecord(table, *record);
        table.saveToFile();
        reopen();
    }
    static QByteArray lines(const QStringList& fields) {
        return accountRecordBytes(AccountRecord{fields});
    }

    QTemporaryDir folder;
    QString path;
    Table table{schemas::emailCfg()};
};

// A new name is trimmed and blank fields take defaults: POP port 110, SMTP port 25, Simple Login
// and a LastUpdated stamp.
TEST_F(ReceivedAccount, NewAccountTakesDefaultsAndExistingKeepsWhatBlankLinesLeave) {
    store(lines({"  Work ", "pop.w.org", "", "", "", "", "", "", "", "", ""}));
    ASSERT_EQ(table.recordCount(), 1);
    AccountRow row = readAccountRow(table);
    EXPECT_EQ(row.accountName, "Work");
    EXPECT_EQ(row.popPort, 110);
    EXPECT_EQ(row.smtpPort, 25);
    EXPECT_EQ(row.smtpType, "Simple Login");
    EXPECT_FALSE(table.field(LastUpdated).toString().isEmpty());

    const QString pw = scramblePassword("pw");
    // On an existing account, blank and space-only lines keep the stored value, so the POP server
    // stays pop.w.org; the name is matched after trimming, but the POP account keeps its spaces.
    store(lines({"Work", " ", "995", " bob ", pw, "", "smtp.w.org", "40000", "None", "", ""}));
    ASSERT_EQ(table.recordCount(), 1);
    row = readAccountRow(table);
    EXPECT_EQ(row.popServer, "pop.w.org");
    EXPECT_EQ(row.popPort, 995);
    EXPECT_EQ(row.popAccount, " bob ");
    EXPECT_EQ(row.popPassword, pw);
    EXPECT_EQ(row.smtpPort, 40000);
    EXPECT_EQ(row.smtpType, "None");

    store(lines({"work", "", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(table.recordCount(), 2) << "names differing in case are two accounts";
}

// A port that is not a number makes the store throw TableError, and the table is left in Browse
// with no row added.
TEST_F(ReceivedAccount, RecordWithABadPortChangesNothing) {
    AccountRecord record{{"Work", "pop", "abc", "", "", "", "", "", "", "", ""}};
    EXPECT_THROW(storeAccountRecord(table, record), TableError);
    EXPECT_EQ(table.state(), Table::State::Browse);
    EXPECT_EQ(table.recordCount(), 0);
}

}  // namespace
}  // namespace quillon::mail
