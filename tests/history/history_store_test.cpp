#include "mainwindow/history_store.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "tables/schemas.h"
#include "tests/support/stored_rows.h"

using quillon::history::HistoryStore;
using quillon::history::Visit;
using quillon::testing::readRows;
using quillon::testing::writeRows;

namespace {

class HistoryStoreTest : public ::testing::Test {
protected:
    QString path() const { return folder.filePath("History.cds"); }
    QList<QStringList> stored() const { return readRows(quillon::schemas::history(), path(), 2); }
    static QStringList names(const QList<Visit>& visits) {
        QStringList all;
        for (const Visit& visit : visits) all << visit.name;
        return all;
    }

    QTemporaryDir folder;
};

TEST_F(HistoryStoreTest, OpeningShowsTheFileOrderOnceThenTheDateOrder) {
    writeRows(quillon::schemas::history(), path(),
              {{"Later", "http://127.0.0.1/later", "20260302090000"},
               {"Earlier", "http://127.0.0.1/earlier", "20260301090000"}});
    HistoryStore store;
    EXPECT_TRUE(store.visits().isEmpty()) << "nothing before it is opened";
    QStringList seenAtOpening;
    QObject::connect(&store, &HistoryStore::reset, [&] { seenAtOpening = names(store.visits()); });
    store.open(path());
    EXPECT_EQ(seenAtOpening, QStringList({"Later", "Earlier"}));
    EXPECT_EQ(names(store.visits()), QStringList({"Earlier", "Later"}));

    QSignalSpy reset(&store, &HistoryStore::reset);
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
        const QList<Visit> visits = store.visits();
        store.deleteVisits({visits[3].id, 999});
        EXPECT_EQ(reset.count(), 1);
        EXPECT_EQ(names(store.visits()), QStringList({"A", "B", "C"}));
        EXPECT_EQ(stored().size(), 3) << "a deletion is saved at once";

        store.trimOldest(2);
        EXPECT_EQ(reset.count(), 2);
        EXPECT_EQ(names(store.visits()), QStringList{"C"});
        EXPECT_EQ(stored().size(), 3) << "a trim waits for the closing";
        store.trimOldest(5);
        EXPECT_EQ(store.count(), 0) << "no more than there are";
    }
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(HistoryStoreTest, AnUnreadableFileStaysUntouchedAndTheStoreEmpty) {
    const QByteArray garbage = "not a table";
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(garbage);
    }
    {
        HistoryStore store;
        store.open(path());
        EXPECT_FALSE(store.isOpen());
        store.recordVisit("Page", "http://127.0.0.1/page");
        store.deleteVisits({1});
        store.trimOldest(1);
        EXPECT_EQ(store.count(), 0);
    }
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), garbage);
}

}  // namespace
