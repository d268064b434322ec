/*
 * Checks HistoryStore against a history table file in a temporary folder, written and read back
 * through the history schema helpers. The store is empty and ignores changes until open succeeds.
 * Opening reads the file and announces it once with reset while the visits are still in file
 * order, then keeps them oldest first. Recorded and deleted visits are written to the file at
 * once, while a trim is written only when the store is destroyed. openOnWorker reads on another
 * thread, hands each visit to a walk callback instead of emitting reset, and reports through an
 * opened callback whether it read the whole file.
 */
#include "mainwindow/history_store.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "tables/schemas.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/store_test.h"
#include "tests/support/stored_rows.h"

using quillon::history::HistoryStore;
using quillon::history::Visit;
using quillon::history::VisitReader;
using quillon::testing::bytesOf;
using quillon::testing::kNotATable;
using quillon::testing::readRows;
using quillon::testing::writeNotATable;
using quillon::testing::writeRows;

namespace {

class HistoryStoreTest : public ::testing::Test {
protected:
    QString path() const { return folder.filePath("History.cds"); }
    // Rows come back with two fields, name and address, as the comparisons below expect, so stamps
    // made at run time need no matching.
    QList<QStringList> stored() const { return readRows(quillon::schemas::history(), path(), 2); }
    static QStringList names(const QList<Visit>& visits) {
        QStringList all;
        for (const Visit& visit : visits) all << visit.name;
        return all;
    }

    QTemporaryDir folder;
    // Read failures are reported from the event loop, which the worker tests run.
    quillon::testing::ScriptedDialogs dialogs;
};

TEST_F(HistoryStoreTest, OpeningShowsTheFileOrderOnceThenTheDateOrder) {
    writeRows(quillon::schemas::history(), path(),
              {{"Later", "http://127.0.0.1/later", "20260302090000"},
               {"Earlier", "http://127.0.0.1/earlier", "20260301090000"}});
    HistoryStore store;
    EXPECT_TRUE(store.visits().isEmpty()) << "nothing before it is opened";
    QStringList seenAtOpening;
    // The handler runs during open, so it sees the order the visits have when reset is emitted.
    QObject::connect(&store, &HistoryStore::reset, [&] { seenAtOpening = names(store.visits()); });
    store.open(path());
    EXPECT_EQ(seenAtOpening, QStringList({"Later", "Earlier"}));
    EXPECT_EQ(names(store.visits()), QStringList({"Earlier", "Later"}));

    QSignalSpy reset(&store, &HistoryStore::reset);
    // A second open on a store that is already open is ignored and announces nothing.
    store.open(path());
    EXPECT_EQ(reset.count(), 0) << "opened once";
}

TEST_F(HistoryStoreTest, ARecordedVisitIsAnnouncedWithItsRowAndSavedAtOnce) {
    HistoryStore store;
    QList<Visit> added;
    QObject::connect(&store, &HistoryStore::visitAdded,
                     [&](const Visit& visit) { added << visit; });
    store.recordVisit("Ignored", "http://127.0.0.1/ignored");
    EXPECT_TRUE(added.isEmpty()) << "a store not yet opened changes nothing";

    store.open(path());
    // Only the date part of the stamp is compared, its first eight characters, taken just before
    // the visits are recorded.
    const QString today = quillon::history::stampOf(QDateTime::currentDateTime()).left(8);
    store.recordVisit("One", "http://127.0.0.1/one");
    store.recordVisit("Two", "http://127.0.0.1/two");
    EXPECT_EQ(stored(), QList<QStringList>(
                            {{"One", "http://127.0.0.1/one"}, {"Two", "http://127.0.0.1/two"}}));
    ASSERT_EQ(added.size(), 2);
    EXPECT_EQ(added[1].name, "Two");
    EXPECT_EQ(added[1].address, "http://127.0.0.1/two");
    EXPECT_EQ(added[1].stamp.left(8), today);
    EXPECT_EQ(added[1].stamp.size(), 14);
    EXPECT_NE(added[0].id, added[1].id);
    EXPECT_EQ(store.visits().last().id, added[1].id) << "the ID the row holds";
}

TEST_F(HistoryStoreTest, DeletingAndTrimmingRemoveTheRightVisits) {
    writeRows(quillon::schemas::history(), path(),
              {{"C", "http://127.0.0.1/c", "20260303000000"},
               {"A", "http://127.0.0.1/a", "20260301000000"},
               {"D", "http://127.0.0.1/d", "20260304000000"},
               {"B", "http://127.0.0.1/b", "20260302000000"}});
    {
        HistoryStore store;
        store.open(path());
        QSignalSpy reset(&store, &HistoryStore::reset);
        // visits() is oldest first (A, B, C, D), so index 3 is D. The ID 999 matches no visit and
        // is passed over.
        const QList<Visit> visits = store.visits();
        store.deleteVisits({visits[3].id, 999});
        EXPECT_EQ(reset.count(), 1);
        EXPECT_EQ(names(store.visits()), QStringList({"A", "B", "C"}));
        EXPECT_EQ(stored().size(), 3) << "a deletion is saved at once";

        // Trimming 2 removes the two oldest left, A and B. Trimming 5 from a single visit empties
        // the store rather than failing.
        store.trimOldest(2);
        EXPECT_EQ(reset.count(), 2);
        EXPECT_EQ(names(store.visits()), QStringList{"C"});
        EXPECT_EQ(stored().size(), 3) << "a trim waits for the closing";
        store.trimOldest(5);
        EXPECT_EQ(store.count(), 0) << "no more than there are";
    }
    // The store is destroyed at the end of the block, which writes the trims, so the file is now
    // empty.
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(HistoryStoreTest, AnUnreadableFileStaysUntouchedAndTheStoreEmpty) {
    writeNotATable(path());
    {
        HistoryStore store;
        store.open(path());
        EXPECT_FALSE(store.isOpen());
        // Every change is ignored, and the destructor leaves the file's bytes as they were.
        store.recordVisit("Page", "http://127.0.0.1/page");
        store.deleteVisits({1});
        store.trimOldest(1);
        EXPECT_EQ(store.count(), 0);
    }
    EXPECT_EQ(bytesOf(path()), kNotATable);
}

// A store opened on a worker, with what the worker walked and how the opening ended.
struct WorkerOpening {
    QStringList walked;
    QList<bool> opened;  // one entry per call of the opened step

    void start(HistoryStore& store, const QString& path) {
        // The walk reads each visit's name as the worker reaches it. The opened step records
        // whether the whole file was walked.
        store.openOnWorker(
            path, [this](VisitReader& visit) { walked << visit.read().name; },
            [this](bool walkedAll) { opened << walkedAll; });
    }
};

TEST_F(HistoryStoreTest, AWorkerWalksTheFileOrderAndHandsOverTheStoreInDateOrder) {
    writeRows(quillon::schemas::history(), path(),
              {{"Later", "http://127.0.0.1/later", "20260302090000"},
               {"Earlier", "http://127.0.0.1/earlier", "20260301090000"}});
    HistoryStore store;
    QSignalSpy reset(&store, &HistoryStore::reset);
    WorkerOpening opening;
    opening.start(store, path());
    // The worker reports back asynchronously, so the test spins the event loop until opened has an
    // entry.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opening.opened.isEmpty(); }));
    EXPECT_EQ(opening.opened, QList<bool>{true});
    EXPECT_EQ(opening.walked, QStringList({"Later", "Earlier"}));
    EXPECT_EQ(reset.count(), 0) << "the walk stands for the reset";
    EXPECT_TRUE(store.isOpen());
    EXPECT_EQ(names(store.visits()), QStringList({"Earlier", "Later"}));
}

TEST_F(HistoryStoreTest, AVisitRecordedWhileTheWorkerReadsIsKept) {
    writeRows(quillon::schemas::history(), path(),
              {{"Old", "http://127.0.0.1/old", "20260301090000"}});
    HistoryStore store;
    QList<Visit> added;
    QObject::connect(&store, &HistoryStore::visitAdded,
                     [&](const Visit& visit) { added << visit; });
    WorkerOpening opening;
    opening.start(store, path());
    // Recorded straight after the worker starts. The store completes the opening before taking the
    // visit, so it lands after the old one in the file.
    store.recordVisit("New", "http://127.0.0.1/new");
    EXPECT_EQ(opening.opened, QList<bool>{true}) << "the opening completed first";
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(stored(), QList<QStringList>(
                            {{"Old", "http://127.0.0.1/old"}, {"New", "http://127.0.0.1/new"}}));
    // A short wait lets any late delivery from the worker arrive, so a second hand-over would
    // show.
    QTest::qWait(20);
    EXPECT_EQ(opening.opened.size(), 1) << "handed over once";
}

TEST_F(HistoryStoreTest, AFileTheWorkerCannotReadIsOpenedTheUsualWay) {
    struct Case {
        const char* name;
        QByteArray contents;  // none: no file
        bool open;
    };
    for (const Case& test : {Case{"missing", {}, true}, Case{"unreadable", "not a table", false}}) {
        SCOPED_TRACE(test.name);
        // Removed first so that the file from the earlier case cannot carry over.
        QFile::remove(path());
        if (!test.contents.isEmpty()) {
            QFile file(path());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(test.contents);
        }
        HistoryStore store;
        QSignalSpy reset(&store, &HistoryStore::reset);
        WorkerOpening opening;
        opening.start(store, path());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !opening.opened.isEmpty(); }));
        // In both cases the worker reports false and the store falls back to the usual opening. A
        // missing file gives an open, empty store and one reset, while unreadable contents leave
        // the store closed and silent.
        EXPECT_EQ(opening.opened, QList<bool>{false});
        EXPECT_EQ(store.isOpen(), test.open);
        EXPECT_EQ(reset.count(), test.open ? 1 : 0) << "the usual opening announces itself";
        EXPECT_EQ(store.count(), 0);
    }
}

}  // namespace
