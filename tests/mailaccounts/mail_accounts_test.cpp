/*
 * Checks MailAccounts over an EMailCfg.cds file in a scratch folder, with no window. Accounts are
 * listed in name order, and a received record is merged by its trimmed name and written to the
 * file at once, readable by its owner only. A refused record throws and leaves table, list and
 * file as they were. Rows edited one at a time are written on save, and closing drops a row never
 * posted and writes deletions. The fixture writes starting rows straight into a Table and records
 * the account names the store lists at each accountsChanged signal.
 */
#include "mail/mail_accounts.h"

#include <gtest/gtest.h>

#include <QFile>
#include <memory>

#include "mail/account_fields.h"
#include "tables/opener.h"
#include "tables/schemas.h"
#include "tests/support/store_test.h"
#include "tests/support/stored_rows.h"

namespace quillon::testing {
namespace {

using namespace mail;
namespace AccountField = accountfields;

// A store over a scratch folder without any window, with every signal it emits and every
// failure it reports written down.
class MailAccountsTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        store = std::make_unique<MailAccounts>([this] { return path(); });
        // The names are read inside the handler, so each entry shows the list as it stood when the
        // signal fired.
        QObject::connect(store.get(), &MailAccounts::accountsChanged, [this] {
            QStringList names;
            for (const AccountRow& row : store->accounts()) names << row.accountName;
            signalled << names.join(',');
        });
    }
    void TearDown() override {
        store.reset();
        StoreTest::TearDown();
    }

    QString path() const { return folder.filePath("EMailCfg.cds"); }

    // Rows of "name|POP server|POP port", fields 0 to 2.
    void writeAccounts(const QList<QStringList>& rows) const {
        // Only name, POP server and POP port are set; the other fields keep whatever the table
        // gives new rows.
        Table table(schemas::emailCfg());
        table.setFileName(path());
        table.createDataSet();
        for (const QStringList& row : rows) {
            table.append();
            table.setField(AccountField::AccountName, row[0]);
            table.setField(AccountField::POPServer, row[1]);
            table.setField(AccountField::POPPort, row[2].toInt());
            table.post();
        }
        table.saveToFile();
        table.close();
    }
    QStringList storedAccounts() const {
        QStringList rows;
        // Fields 0 to 2 joined with | give name|server|port for each row, in file order.
        for (const QStringList& row : readFields(schemas::emailCfg(), path(), 0, 2))
            rows << row.join('|');
        return rows;
    }
    static AccountRecord received(const QString& name, const QString& popServer,
                                  const QString& popPort) {
        // All eleven fields start empty, so every field not set below reads as a blank line.
        AccountRecord record{QStringList(11, QString())};
        record.fields[AccountField::AccountName] = name;
        record.fields[AccountField::POPServer] = popServer;
        record.fields[AccountField::POPPort] = popPort;
        return record;
    }

    std::unique_ptr<MailAccounts> store;
    QStringList signalled;  // the account names each signal saw
};

TEST_F(MailAccountsTest, ReceivedAccountsReachTheFileAndTheListAtOnce) {
    writeAccounts({{"work", "pop.work.org", "110"}, {"home", "pop.home.org", "995"}});
    // Group and others get read permission first, so the check further down shows storing puts the
    // file back to owner-only.
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    ASSERT_TRUE(store->open());
    // The file holds work before home, but the list comes out in name order.
    EXPECT_EQ(signalled, QStringList{"home,work"}) << "read in name order";

    // First, " work " trims to the existing work: its blank POP server keeps pop.work.org and 995
    // replaces 110. Then club is new, so its blank port becomes 110; it is added after the others
    // in the file but listed first.
    const struct {
        AccountRecord record;
        QString name;
        QStringList names;
        QStringList stored;
    } steps[] = {
        {received(" work ", "", "995"),
         "work",
         {"home", "work"},
         {"work|pop.work.org|995", "home|pop.home.org|995"}},
        {received("club", "pop.club.org", ""),
         "club",
         {"club", "home", "work"},
         {"work|pop.work.org|995", "home|pop.home.org|995", "club|pop.club.org|110"}},
    };
    for (const auto& step : steps) {
        signalled.clear();
        // storeReceived returns the trimmed name it stored under and emits one signal.
        EXPECT_EQ(store->storeReceived(step.record), step.name);
        EXPECT_EQ(signalled, QStringList{step.names.join(',')});
        EXPECT_EQ(store->table().field(AccountField::AccountName), step.name)
            << "stored is current";
        EXPECT_EQ(storedAccounts(), step.stored) << "written at once";
    }
    EXPECT_EQ(store->account("work")->popPort, 995);
    // Lookup uses the exact name, so the untrimmed one finds nothing.
    EXPECT_FALSE(store->account(" work ").has_value());
    // ReadUser and WriteUser describe the running user, who owns the file here, so they are masked
    // off before comparing.
    EXPECT_EQ(QFile::permissions(path()) & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner)
        << "readable by its owner only";
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(MailAccountsTest, ARefusedReceivedAccountLeavesRowsAndListAlone) {
    writeAccounts({{"work", "pop.work.org", "110"}});
    store->open();
    signalled.clear();
    AccountRecord badSmtpPort = received("club", "pop.club.org", "");
    badSmtpPort.fields[AccountField::SMTPPort] = "25x";
    // A POP port of 70000 on an existing account and an SMTP port of 25x on a new one must each
    // throw and leave the table in Browse.
    for (const AccountRecord& record : {received("work", "", "70000"), badSmtpPort}) {
        EXPECT_THROW(store->storeReceived(record), TableError);
        EXPECT_EQ(store->table().state(), Table::State::Browse);
    }
    // No signal and still one account, and after closing the file is unchanged.
    EXPECT_TRUE(signalled.isEmpty());
    ASSERT_EQ(store->accounts().size(), 1);
    store->close();
    EXPECT_EQ(storedAccounts(), QStringList{"work|pop.work.org|110"});
}

// The setup dialog edits the table row by row: reading the accounts leaves it on its row, and
// closing drops a row not posted and writes a deletion.
TEST_F(MailAccountsTest, EditingRowByRowAndClosing) {
    writeAccounts({{"a", "pop.a", "110"}, {"b", "pop.b", "110"}, {"c", "pop.c", "110"}});
    store->open();
    Table& table = store->table();
    table.next();
    table.edit();
    table.setField(AccountField::POPServer, "pop.b2");
    // Saving the edited row writes the file at once.
    store->saveEditedRow();
    EXPECT_EQ(table.field(AccountField::AccountName), "b") << "still on the edited row";
    EXPECT_EQ(store->account("b")->popServer, "pop.b2");
    EXPECT_EQ(storedAccounts(), (QStringList{"a|pop.a|110", "b|pop.b2|110", "c|pop.c|110"}));

    // Deletes b, then starts a row that is never posted; closing drops that row, writes the
    // deletion and signals once with a and c.
    table.remove();
    table.append();
    table.setField(AccountField::AccountName, "unposted");
    signalled.clear();
    store->close();
    EXPECT_FALSE(store->isOpen());
    EXPECT_EQ(signalled, QStringList{"a,c"});
    EXPECT_EQ(storedAccounts(), (QStringList{"a|pop.a|110", "c|pop.c|110"}));
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(MailAccountsTest, AFileThatCannotBeReadIsReportedOnceAndLeavesNoAccounts) {
    writeNotATable(path());
    EXPECT_FALSE(store->open());
    EXPECT_FALSE(store->isOpen());
    EXPECT_TRUE(store->accounts().isEmpty());
    EXPECT_EQ(failures.size(), 1);
    // Closing after a failed open reports nothing more.
    store->close();
    EXPECT_EQ(failures.size(), 1);
}

}  // namespace
}  // namespace quillon::testing
