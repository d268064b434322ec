/*
 * Checks the password store without any window: opening emits signals, an empty table starts an
 * insert filled from the current page, saves are written scrambled, a stored table starts on its
 * first site by address, and an unreadable file is reported once and left as it is. The fixture
 * builds the store over a scratch folder with two callbacks, one for the file path and one for the
 * current page. It records each emitted signal as a word in emitted, so tests can compare the
 * order of signals. Each test calls open and then startOnFirstSite, in that order.
 */
#include "passwords/password_store.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <memory>

#include "passwords/password_fields.h"
#include "passwords/scrambling.h"
#include "tables/opener.h"
#include "tables/schemas.h"
#include "tests/support/store_test.h"
#include "tests/support/stored_rows.h"

namespace quillon::testing {
namespace {

using namespace passwordfields;
using State = Table::State;

// A password store over a scratch folder without any window.
class PasswordStoreTest : public StoreTest {
protected:
    // The page callback always returns a fixed "Shop" page, which an empty table takes for its
    // first row.
    void SetUp() override {
        StoreTest::SetUp();
        store =
            std::make_unique<PasswordStore>([this] { return path(); },
                                            [] {
                                                return PasswordStore::Page{"Shop", "http://shop/"};
                                            });
        QObject::connect(store.get(), &PasswordStore::opened, [this] { emitted << "opened"; });
        // siteStarted carries the new row's creation time, and the test records only whether that
        // time was valid.
        QObject::connect(store.get(), &PasswordStore::siteStarted,
                         [this](const QDateTime& created) {
                             emitted << (created.isValid() ? "started" : "started without time");
                         });
    }
    // The store is destroyed first, so anything it does when destroyed happens before the base
    // fixture tears down.
    void TearDown() override {
        store.reset();
        StoreTest::TearDown();
    }

    QString path() const { return folder.filePath("Passwords.cds"); }

    std::unique_ptr<PasswordStore> store;
    QStringList emitted;
};

TEST_F(PasswordStoreTest, AnEmptyTableStartsOnTheCurrentPageAndASaveIsWrittenScrambled) {
    store->open();
    store->startOnFirstSite();
    Table& sites = store->table();
    // An empty table emits opened and then siteStarted with a valid time, and its new row waits in
    // Insert with the page's name and address.
    EXPECT_EQ(emitted, (QStringList{"opened", "started"}));
    EXPECT_EQ(sites.state(), State::Insert);
    EXPECT_EQ(sites.field(URLName).toString(), "Shop");
    EXPECT_EQ(sites.field(URL).toString(), "http://shop/");

    // The password mixes a character outside the table, symbols and an emoji. The second save of
    // the same site edits the same row, so the file holds one row with the latest password.
    store->savePassword("Shop", "http://shop/", "ann", "pä$$ 🔑");
    store->savePassword("Shop", "http://shop/", "ann", "second");  // edits the saved row again
    const QList<QStringList> stored = readRows(schemas::passwords(), path(), 4);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].mid(0, 3), (QStringList{"Shop", "http://shop/", "ann"}));
    // The file holds the whole-password scrambling of the latest text, while currentPassword gives
    // that text back plain.
    EXPECT_EQ(stored[0][3], scrambleWholePassword("second"));
    EXPECT_NE(stored[0][3], "second");
    EXPECT_EQ(store->currentPassword(), "second");
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(PasswordStoreTest, AStoredTableOpensOnItsFirstSiteInAddressOrder) {
    // The later address is written first, so starting in address order has to skip the file's
    // first row.
    writeRows(schemas::passwords(), path(),
              {{"Zoo", "http://b/", "z", scrambleWholePassword("zz")},
               {"Art", "http://a/", "a", scrambleWholePassword("aa")}});
    store->open();
    store->startOnFirstSite();
    EXPECT_EQ(emitted, QStringList{"opened"});
    EXPECT_EQ(store->table().state(), State::Edit);
    EXPECT_EQ(store->table().field(URLName).toString(), "Art");
    EXPECT_EQ(store->currentPassword(), "aa");
}

TEST_F(PasswordStoreTest, AnUnreadableFileIsReportedOnceAndLeftAlone) {
    // The file holds bytes that are not a table: opening still emits opened but leaves the store
    // closed.
    writeNotATable(path());
    store->open();
    store->startOnFirstSite();
    EXPECT_FALSE(store->isOpen());
    EXPECT_EQ(emitted, QStringList{"opened"});
    // Once the store is destroyed, exactly one failure has been recorded and the file's bytes are
    // unchanged.
    store.reset();
    EXPECT_EQ(failures.size(), 1);
    EXPECT_EQ(bytesOf(path()), kNotATable);
}

}  // namespace
}  // namespace quillon::testing
