/*
 * Exercises ListStore against files in a scratch folder. Each test seeds the ListDefs.cds and
 * ListDtl.cds tables with writeRows, opens a store through the fixture, and checks the names and
 * addresses it serves, the signals it emits in order, and what its files hold afterwards. Lists
 * saved through saveList reach their file at once. Entry changes are checked only after
 * store.reset(), when the tests expect them to be written. Some tests open on a worker and check
 * that the hand-over to this thread happens once, whether the event loop or the first call does
 * it. Failures the store reports are collected by the base fixture and counted.
 */
#include "collections/list_store.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTest>
#include <memory>

#include "tables/opener.h"
#include "tables/schemas.h"
#include "tests/support/qt_printers.h"
#include "tests/support/store_test.h"
#include "tests/support/stored_rows.h"

namespace quillon::testing {
namespace {

// A store over a scratch folder without any window, with every signal it emits written down
// in order and every failure it reports kept.
class ListStoreTest : public StoreTest {
protected:
    // The store is destroyed before the base fixture's own teardown runs, so whatever it writes or
    // reports while closing happens first.
    void TearDown() override {
        store.reset();
        StoreTest::TearDown();
    }

    // Every file the store and the helpers touch is resolved inside the scratch folder, and the
    // same lambda is handed to the store in openStore, so both sides agree on paths.
    QString path(const QString& name) const { return folder.filePath(name); }

    // Builds a fresh store, replacing any earlier one. Its four signals are connected to the
    // emitted log before it opens, so the opening's own signals are recorded. It then opens either
    // here with openOnce or through openOnWorker, whose later hand-over decides when those signals
    // fire.
    ListStore& openStore(bool onWorker = false) {
        store = std::make_unique<ListStore>([this](const QString& name) { return path(name); });
        // note turns a label into a slot that appends that label. entryRemoved gets its own lambda
        // because the removed row's id is part of what is logged.
        const auto note = [this](const QString& what) { return [this, what] { emitted << what; }; };
        QObject::connect(store.get(), &ListStore::opened, note("opened"));
        QObject::connect(store.get(), &ListStore::listsChanged, note("lists"));
        QObject::connect(store.get(), &ListStore::entriesChanged, note("entries"));
        QObject::connect(store.get(), &ListStore::entryRemoved,
                         [this](const QVariant& id) { emitted << "removed " + id.toString(); });
        if (onWorker)
            store->openOnWorker();
        else
            store->openOnce();
        return *store;
    }

    // Both tables as their files hold them: "name|description" and "list|address".
    QStringList storedLists() const {
        QStringList rows;
        // The file is read directly rather than through the store, so the result shows only what
        // has reached disk. The two fields of each row are joined with '|', so a whole table
        // compares as one string list.
        for (const QStringList& row : readRows(schemas::listDefs(), path("ListDefs.cds"), 2))
            rows << row.join('|');
        return rows;
    }
    QStringList storedEntries() const {
        QStringList rows;
        for (const QStringList& row : readRows(schemas::listDtl(), path("ListDtl.cds"), 2))
            rows << row.join('|');
        return rows;
    }

    // Held by pointer so a test can destroy the store with reset() partway through, which is how
    // entry changes are made to reach the file before it is read.
    std::unique_ptr<ListStore> store;
    // Labels in emission order: "opened", "lists", "entries" or "removed <id>". Tests clear it so
    // that only what follows is checked.
    QStringList emitted;
};

TEST_F(ListStoreTest, OpensOnceAndSavedListsReachTheFileAtOnce) {
    writeRows(schemas::listDefs(), path("ListDefs.cds"), {{"Work", "Jobs"}, {"News", "Daily"}});
    ListStore& lists = openStore();
    // The second openOnce must add nothing to the log. Names come back sorted, News before Work,
    // though Work was written first.
    store->openOnce();
    EXPECT_EQ(emitted, (QStringList{"opened", "lists"})) << "a second opening reads nothing";
    EXPECT_EQ(lists.listNames(), (QStringList{"News", "Work"}));

    emitted.clear();
    lists.saveList("Travel", "Trips", "/icons/t.png");
    // Saving " Work " replaces the stored Work row instead of adding a fourth one, yet the stored
    // name keeps the blanks as given. Each save emits lists once.
    lists.saveList(" Work ", "Still jobs", "");
    EXPECT_EQ(emitted, (QStringList{"lists", "lists"}));
    // The replaced Work row keeps its first place in the file, and the new Travel row is written
    // last.
    EXPECT_EQ(storedLists(), (QStringList{" Work |Still jobs", "News|Daily", "Travel|Trips"}));
    const QVector<ListStore::ListDefinition> read = lists.lists();
    ASSERT_EQ(read.size(), 3);
    EXPECT_EQ(read[0].name, " Work ");
    EXPECT_EQ(read[2].iconPath.toString(), "/icons/t.png");
    // Travel is the only list created by saveList here, so read[2] is the new row, and its
    // creation time must hold a valid date.
    EXPECT_TRUE(read[2].dateCreated.toDateTime().isValid()) << "a new list takes its defaults";
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(ListStoreTest, AddedEntriesArePostedOnlyAndRemovedOnlyWhileTheyStillMatch) {
    writeRows(schemas::listDefs(), path("ListDefs.cds"), {{"Work"}});
    ListStore& lists = openStore();
    emitted.clear();
    lists.addEntry("Work", "http://127.0.0.1/a");
    lists.addEntry("Work", "http://127.0.0.1/b");
    EXPECT_EQ(emitted, (QStringList{"entries", "entries"}));
    EXPECT_TRUE(storedEntries().isEmpty()) << "written when the store closes";
    // Lookups by list name ignore surrounding blanks, so " Work" and " Work " both find Work,
    // while a change of case finds nothing.
    EXPECT_TRUE(lists.hasEntries(" Work"));
    EXPECT_EQ(lists.addressesOf(" Work "),
              (QStringList{"http://127.0.0.1/a", "http://127.0.0.1/b"}));
    EXPECT_EQ(lists.addressesOf("work"), std::nullopt) << "names differing in case are two";

    // rows[0] is the entry for /a, as the final file holding only /b shows. Its id is passed to
    // every removal below.
    const QVector<lists::AddressRow> rows = lists.entries();
    ASSERT_EQ(rows.size(), 2);
    emitted.clear();
    struct Removal {
        QVariant list;
        QString address;
        bool removed;
    };
    // Every case passes rows[0]'s id. Only the case whose list and address both still match that
    // row removes it, and repeating that case fails because the row is gone.
    const Removal removals[] = {{"Work", "http://127.0.0.1/b", false},  // another row's address
                                {"Other", "http://127.0.0.1/a", false},
                                {"Work", "http://127.0.0.1/a", true},
                                {"Work", "http://127.0.0.1/a", false}};  // already gone
    for (const Removal& removal : removals)
        EXPECT_EQ(lists.removeEntry(rows[0].id, removal.list, removal.address), removal.removed)
            << removal.list.toString().toStdString() << ' ' << removal.address.toStdString();
    // Only the successful removal signals, with the row's id in its label.
    EXPECT_EQ(emitted, QStringList{"removed " + rows[0].id.toString()});

    // Destroying the store writes the entries file, and only the /b row remains.
    store.reset();
    EXPECT_EQ(storedEntries(), QStringList{"Work|http://127.0.0.1/b"});
}

// Delete List takes the current row, or drops a row started and not posted; the file follows
// when the store closes.
TEST_F(ListStoreTest, DeletingTheCurrentListTellsTheViewsAndReachesTheFileOnClose) {
    writeRows(schemas::listDefs(), path("ListDefs.cds"), {{"Work", "Jobs"}, {"News", "Daily"}});
    ListStore& lists = openStore();
    // The test moves this table's cursor itself because deleteCurrentList acts on whichever row is
    // current.
    Table& rows = lists.definitionsTable();
    ASSERT_TRUE(rows.locate("ListName", "Work"));
    emitted.clear();
    lists.deleteCurrentList();
    // The deletion shows at once in listNames and emits lists, but the file still holds both rows
    // until the store closes.
    EXPECT_EQ(emitted, QStringList{"lists"});
    EXPECT_EQ(lists.listNames(), QStringList{"News"});
    EXPECT_EQ(storedLists().size(), 2) << "written when the store closes";

    // An appended row that is not yet posted becomes current, so deleting now discards it and
    // leaves the stored News.
    rows.append();  // started in the list editor, never saved
    lists.deleteCurrentList();
    EXPECT_EQ(lists.listNames(), QStringList{"News"}) << "the stored list stays";
    // Back on News, the first delete removes it. The second finds no rows left and emits nothing.
    rows.first();
    lists.deleteCurrentList();
    emitted.clear();
    lists.deleteCurrentList();
    EXPECT_TRUE(emitted.isEmpty()) << "no list left to delete";
    store.reset();
    // After closing, the file is empty, so both deletions were written.
    EXPECT_TRUE(storedLists().isEmpty());
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(ListStoreTest, MergingWritesBothTablesAndSignalsOnlyWhenSomethingWasMerged) {
    writeRows(schemas::listDefs(), path("ListDefs.cds"), {{"Work", "Jobs"}});
    ListStore& lists = openStore();
    emitted.clear();
    const QDateTime now = QDateTime::currentDateTime();

    // An empty batch refuses nothing. A batch whose only row carries a file: address counts one
    // refusal. Neither batch emits a signal.
    EXPECT_EQ(lists.mergeReceived({}, now).refused, 0);
    EXPECT_EQ(lists.mergeReceived({{"Work", "x", "file:///etc/passwd"}}, now).refused, 1);
    EXPECT_TRUE(emitted.isEmpty()) << "nothing merged, nothing to follow";

    // A list already stored keeps its own description (Work stays Jobs), while Reading is created
    // with the received one. Both addresses are added, both tables are written without closing the
    // store, and a single lists signal covers the whole merge.
    lists.mergeReceived({{"Work", "Other jobs", "http://127.0.0.1/w"},
                         {"Reading", "Long reads", "http://127.0.0.1/r"}},
                        now);
    EXPECT_EQ(emitted, QStringList{"lists"});
    EXPECT_EQ(storedLists(), (QStringList{"Work|Jobs", "Reading|Long reads"}));
    EXPECT_EQ(storedEntries(),
              (QStringList{"Work|http://127.0.0.1/w", "Reading|http://127.0.0.1/r"}));
    // Only entries of the named lists are returned, so Work's address is left out.
    const QList<transfer::ListRow> sent = lists.entriesOfLists({"Reading"});
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].url, "http://127.0.0.1/r");
}

// As a restore does: a table is closed, its file replaced, and the table read again.
TEST_F(ListStoreTest, AReplacedFileIsReadAgainAndItsViewsAreTold) {
    writeRows(schemas::listDefs(), path("ListDefs.cds"), {{"Old"}});
    ListStore& lists = openStore();
    lists.addEntry("Old", "http://127.0.0.1/kept");
    emitted.clear();

    lists.definitionsTable().close();
    writeRows(schemas::listDefs(), path("ListDefs.cds"), {{"Restored"}});
    // After both tables are closed, rewritten and reopened, the log holds opened, lists and
    // entries in that order. Only the replaced files' rows are served.
    lists.reopenDefinitions();
    lists.entriesTable().close();
    writeRows(schemas::listDtl(), path("ListDtl.cds"), {{"Restored", "http://127.0.0.1/r"}});
    lists.reopenEntries();
    EXPECT_EQ(emitted, (QStringList{"opened", "lists", "entries"}));
    EXPECT_EQ(lists.listNames(), QStringList{"Restored"});
    EXPECT_EQ(lists.addressesOf("Restored"), QStringList{"http://127.0.0.1/r"});

    // Before the lists were first read, reading one table again reads both.
    store.reset();
    // fresh lives on the stack and is destroyed at the end of the test. It reads the files the
    // first half left behind.
    ListStore fresh([this](const QString& name) { return path(name); });
    fresh.reopenEntries();
    EXPECT_TRUE(fresh.isOpen());
    EXPECT_EQ(fresh.listNames(), QStringList{"Restored"});
    EXPECT_TRUE(fresh.hasEntries("Restored"));
}

// A damaged entries file: opening reports one failure. Afterwards, adding, removing and listing
// entries do nothing and emit nothing. Closing neither reports again nor rewrites the file.
TEST_F(ListStoreTest, AnUnreadableFileIsReportedOnceAndLeavesEveryOperationIdle) {
    QFile damaged(path("ListDtl.cds"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a table");
    damaged.close();
    ListStore& lists = openStore();
    EXPECT_EQ(failures.size(), 1);
    emitted.clear();
    lists.addEntry("Work", "http://127.0.0.1/a");
    // Id 1 matches nothing, since no entry row was ever read.
    EXPECT_FALSE(lists.removeEntry(1, "Work", "http://127.0.0.1/a"));
    EXPECT_TRUE(lists.entries().isEmpty());
    EXPECT_TRUE(emitted.isEmpty());
    store.reset();
    EXPECT_EQ(failures.size(), 1);
    QFile left(path("ListDtl.cds"));
    ASSERT_TRUE(left.open(QIODevice::ReadOnly));
    EXPECT_EQ(left.readAll(), "not a table") << "the file is left as it was";
}

// Read on a worker, the rows are taken over by the event loop, or at once by whatever uses the
// store first; either way the store is told once and works as if opened here.
TEST_F(ListStoreTest, ReadOnAWorkerTheRowsAreTakenOverOnceByTheLoopOrTheFirstUse) {
    writeRows(schemas::listDefs(), path("ListDefs.cds"), {{"Work", "Jobs"}, {"News", "Daily"}});
    writeRows(schemas::listDtl(), path("ListDtl.cds"), {{"Work", "http://127.0.0.1/w"}});
    // On the worker, isOpen stays false and no signal fires until the queued hand-over runs.
    // qWaitFor spins the event loop until it does.
    ListStore& waited = openStore(true);
    EXPECT_FALSE(waited.isOpen());
    EXPECT_TRUE(emitted.isEmpty()) << "nothing is told before the hand-over";
    ASSERT_TRUE(QTest::qWaitFor([&waited] { return waited.isOpen(); }));
    // The hand-over emits opened and lists but not entries, though the entries file held a row.
    EXPECT_EQ(emitted, (QStringList{"opened", "lists"}));
    EXPECT_EQ(waited.listNames(), (QStringList{"News", "Work"}));

    store.reset();
    emitted.clear();
    // No events are processed before addEntry, so this first use performs the hand-over itself.
    // The listsChanged handler runs during it and already finds Work's stored address grouped by
    // list.
    ListStore& used = openStore(true);
    QStringList grouped;  // what a view told of the hand-over reads, grouped on the worker
    QObject::connect(&used, &ListStore::listsChanged, [&used, &grouped] {
        for (const lists::AddressRow& row : used.entriesByList().value("Work"))
            grouped << row.url.toString();
    });
    used.addEntry("News", "http://127.0.0.1/n");
    EXPECT_EQ(grouped, QStringList{"http://127.0.0.1/w"});
    // The hand-over's opened and lists come first, then entries for the added row.
    EXPECT_EQ(emitted, (QStringList{"opened", "lists", "entries"}));
    EXPECT_EQ(*used.addressesOf("Work"), QStringList{"http://127.0.0.1/w"});
    EXPECT_EQ(*used.addressesOf("News"), QStringList{"http://127.0.0.1/n"});
    // Letting the queued hand-over run now adds no second opened.
    QCoreApplication::processEvents();
    EXPECT_EQ(emitted.count("opened"), 1) << "the queued hand-over finds nothing left to take";
    store.reset();
    // Closing writes the row read on the worker first and the added one after it.
    EXPECT_EQ(storedEntries(), (QStringList{"Work|http://127.0.0.1/w", "News|http://127.0.0.1/n"}));
    EXPECT_TRUE(failures.isEmpty());
}

// A file the worker cannot read is opened the usual way here: reported once, left untouched;
// a missing one starts empty.
TEST_F(ListStoreTest, OnAWorkerAnUnreadableFileIsReportedOnceHereAndAMissingOneStartsEmpty) {
    QFile damaged(path("ListDefs.cds"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a table");
    damaged.close();
    // The definitions file is damaged and the entries file is absent. listNames is the first use
    // here, so the fallback opening has already reported its one failure when the checks run.
    ListStore& lists = openStore(true);
    EXPECT_TRUE(lists.listNames().isEmpty());
    EXPECT_EQ(failures.size(), 1);
    EXPECT_TRUE(lists.isOpen());
    // Entries still work although the definitions failed, and no Work list has to exist for the
    // address to be kept and later written.
    lists.addEntry("Work", "http://127.0.0.1/a");
    EXPECT_EQ(lists.entries().size(), 1) << "the missing entries file started empty";
    store.reset();
    EXPECT_EQ(failures.size(), 1);
    EXPECT_EQ(storedEntries(), QStringList{"Work|http://127.0.0.1/a"});
    QFile left(path("ListDefs.cds"));
    ASSERT_TRUE(left.open(QIODevice::ReadOnly));
    EXPECT_EQ(left.readAll(), "not a table");
}

}  // namespace
}  // namespace quillon::testing
