/*
 * Checks ContactStore on its own over an EMailAddr.cds file in a scratch folder. An empty book
 * starts a contact at once, a save only posts, and the file is written when the store closes,
 * dropping any contact not saved. Reopening emits changed once and leaves the first contact in
 * name order being edited, and a contact can be reached by its ID. A file that is not a table is
 * reported once, after which every operation does nothing and the file stays as it was.
 */
#include "mail/contact_store.h"

#include <gtest/gtest.h>

#include <memory>

#include "tables/opener.h"
#include "tables/schemas.h"
#include "tests/support/store_test.h"
#include "tests/support/stored_rows.h"

namespace quillon::testing {
namespace {

using mail::ContactStore;

// A contacts store over a scratch folder without any window.
class ContactStoreTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // The store gets a callable that returns the file path, not the path itself.
        store = std::make_unique<ContactStore>([this] { return path(); });
        QObject::connect(store.get(), &ContactStore::changed, [this] { ++changes; });
    }
    void TearDown() override {
        // The store goes before StoreTest tears down, so whatever it does on destruction happens
        // while the scratch folder is still there.
        store.reset();
        StoreTest::TearDown();
    }

    QString path() const { return folder.filePath("EMailAddr.cds"); }
    // "name|address" of every row as the file holds them.
    QStringList storedContacts() const {
        QStringList rows;
        // Fields 1 to 3 are read, so row[0] is the name and row[2] the address.
        for (const QStringList& row : readFields(schemas::emailAddr(), path(), 1, 3))
            rows << row[0] + '|' + row[2];
        return rows;
    }
    void add(const QString& name, const QString& address) {
        store->startContact();
        store->changeContact(ContactStore::EMailName, name);
        // The address is written through DateCreated, the field storedContacts reads back as the
        // address.
        store->changeContact(ContactStore::DateCreated, address);
        store->saveContact();
    }
    QString currentName() { return store->table().field(ContactStore::EMailName).toString(); }

    std::unique_ptr<ContactStore> store;
    int changes = 0;
};

TEST_F(ContactStoreTest, ContactsAreTypedSavedAndWrittenWhenTheBookCloses) {
    store->open();
    EXPECT_EQ(store->table().state(), Table::State::Insert) << "an empty book starts a contact";
    store->changeContact(ContactStore::EMailName, "Zed");
    store->changeContact(ContactStore::DateCreated, "zed@x.org");
    store->saveContact();
    add("Amy", "amy@x.org");
    add("Bob", "bob@x.org");
    EXPECT_TRUE(storedContacts().isEmpty()) << "a save only posts";
    store->startContact();
    store->changeContact(ContactStore::EMailName, "Not saved");
    store->close();
    // Closing writes the three saved contacts in the order they were added and drops the unsaved
    // one.
    EXPECT_EQ(storedContacts(), (QStringList{"Zed|zed@x.org", "Amy|amy@x.org", "Bob|bob@x.org"}));

    changes = 0;
    store->open();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(store->table().state(), Table::State::Edit);
    EXPECT_EQ(currentName(), "Amy") << "the first in name order, being edited";
    store->deleteContact();
    store->close();
    EXPECT_EQ(storedContacts(), (QStringList{"Zed|zed@x.org", "Bob|bob@x.org"}));
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(ContactStoreTest, GoingToAContactByItsId) {
    store->open();
    add("Amy", "amy@x.org");
    add("Bob", "bob@x.org");
    store->table().first();
    const QVariant amy = store->table().field(ContactStore::ID);
    store->table().next();
    ASSERT_EQ(currentName(), "Bob");
    EXPECT_TRUE(store->goToContact(amy));
    EXPECT_EQ(currentName(), "Amy");
    // An ID of 999 matches no stored row, so the call returns false.
    EXPECT_FALSE(store->goToContact(999));
}

TEST_F(ContactStoreTest, AnUnreadableFileIsReportedOnceAndEveryOperationDoesNothing) {
    writeNotATable(path());
    store->open();
    EXPECT_FALSE(store->isOpen());
    // After the failed open, add, delete, goToContact and close must each do nothing, so the
    // single failure counted is the one from open.
    add("Amy", "amy@x.org");
    store->deleteContact();
    EXPECT_FALSE(store->goToContact(1));
    store->close();
    EXPECT_EQ(failures.size(), 1);
    EXPECT_EQ(bytesOf(path()), kNotATable) << "the file is left alone";
}

}  // namespace
}  // namespace quillon::testing
