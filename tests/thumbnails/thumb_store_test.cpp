/*
 * Tests ThumbStore directly against a Thumbs.cds in a temporary folder. Each test writes rows with
 * a Table, opens the store and waits for its worker to read the file. They then check the listed
 * signal, additions written at once, removals written only when the store is destroyed, the reload
 * of a replaced file, and the handling of a damaged or missing file.
 */
#include "mainwindow/thumb_store.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "tables/schemas.h"
#include "tests/support/store_test.h"
#include "tests/support/stored_rows.h"

using quillon::testing::bytesOf;
using quillon::testing::kNotATable;
using quillon::testing::writeNotATable;
using quillon::thumbs::StoredThumbs;
using quillon::thumbs::ThumbStore;

namespace {

class ThumbStoreTest : public ::testing::Test {
protected:
    QString path() const { return folder.filePath("Thumbs.cds"); }
    QList<QStringList> stored() const {
        return quillon::testing::readRows(quillon::schemas::thumbs(), path(), 2);
    }
    // A 4 by 2 red picture encoded by the store's own encodePng, so every added thumbnail carries
    // valid PNG bytes.
    static QByteArray png() {
        QImage picture(4, 2, QImage::Format_RGB32);
        picture.fill(Qt::red);
        return quillon::thumbs::encodePng(picture);
    }
    void writeThumbs(const QStringList& addresses) const {
        quillon::Table table(quillon::schemas::thumbs());
        table.setFileName(path());
        table.createDataSet();
        for (const QString& address : addresses) {
            table.append();
            // Fields 1 and 2 both receive the address, so each written row's name equals its url.
            table.setField(1, address);
            table.setField(2, address);
            table.setField(3, png());
            table.setField(4, QDateTime::currentDateTime());
            table.post();
        }
        table.close();
    }
    // Opens the store and waits for the worker's reading; the addresses listed.
    static QStringList openAndList(ThumbStore& store, const QString& file) {
        QStringList listed;
        // Addresses are collected only while connected; disconnecting after the read keeps later
        // listed signals from writing into a local that no longer exists.
        const QMetaObject::Connection listing =
            QObject::connect(&store, &ThumbStore::listed, [&listed](const StoredThumbs& read) {
                for (const auto& thumb : read.thumbs) listed << thumb.url;
            });
        store.open(file);
        // open only starts the worker; the test relies on waitForRead returning only after the
        // listing has arrived.
        store.jobs().waitForRead();
        QObject::disconnect(listing);
        return listed;
    }

    QTemporaryDir folder;
};

TEST_F(ThumbStoreTest, ListsInFileOrderAddsOncePerAddressAndRemovesAtClosing) {
    writeThumbs({"http://127.0.0.1/z", "http://127.0.0.1/a"});
    {
        ThumbStore store;
        EXPECT_EQ(openAndList(store, path()),
                  QStringList({"http://127.0.0.1/z", "http://127.0.0.1/a"}));
        QSignalSpy added(&store, &ThumbStore::thumbAdded);
        QSignalSpy removed(&store, &ThumbStore::thumbRemoved);

        // A new address gets a positive id, and thumbAdded carries that id together with the url.
        const int id = store.addThumb("New", "http://127.0.0.1/new", png());
        EXPECT_GT(id, 0);
        ASSERT_EQ(added.count(), 1);
        EXPECT_EQ(added[0][0].toInt(), id);
        EXPECT_EQ(added[0][2].toString(), "http://127.0.0.1/new");
        EXPECT_EQ(stored().size(), 3) << "an addition is saved at once";
        // A repeated address, or empty picture bytes, is refused with id 0 and no signal.
        EXPECT_EQ(store.addThumb("Again", "http://127.0.0.1/new", png()), 0);
        EXPECT_EQ(store.addThumb("Empty", "http://127.0.0.1/empty", {}), 0);
        EXPECT_EQ(added.count(), 1);

        EXPECT_TRUE(store.holds("http://127.0.0.1/a"));
        EXPECT_TRUE(store.removeThumb("http://127.0.0.1/a"));
        EXPECT_FALSE(store.removeThumb("http://127.0.0.1/a"));
        EXPECT_EQ(removed.count(), 1);
        EXPECT_EQ(stored().size(), 3) << "a removal waits for the closing";
    }
    // After destruction, /a is gone and the new row follows /z under its given name, New.
    EXPECT_EQ(stored(), QList<QStringList>({{"http://127.0.0.1/z", "http://127.0.0.1/z"},
                                            {"New", "http://127.0.0.1/new"}}));
}

TEST_F(ThumbStoreTest, AReplacedFileIsListedAgainAfterTheOldListIsCleared) {
    writeThumbs({"http://127.0.0.1/old"});
    ThumbStore store;
    openAndList(store, path());
    ASSERT_TRUE(store.ready());
    store.flush();
    store.release();
    writeThumbs({"http://127.0.0.1/new1", "http://127.0.0.1/new2"});

    QStringList events;
    QObject::connect(&store, &ThumbStore::cleared, [&events] { events << "cleared"; });
    QObject::connect(&store, &ThumbStore::listed, [&events](const StoredThumbs& read) {
        events << QString::number(read.thumbs.size());
    });
    // reload must emit cleared first and then listed with the new file's two rows, after which the
    // old address is no longer held.
    store.reload();
    store.jobs().waitForRead();
    EXPECT_EQ(events, QStringList({"cleared", "2"}));
    EXPECT_TRUE(store.holds("http://127.0.0.1/new2"));
    EXPECT_FALSE(store.holds("http://127.0.0.1/old"));
}

TEST_F(ThumbStoreTest, AnUnreadableFileIsLeftUntouchedAndTakesNoThumbnail) {
    // A file that is not a table lists nothing, leaves the store not ready and makes adds and
    // removes fail; its bytes are unchanged after the store is destroyed.
    writeNotATable(path());
    {
        ThumbStore store;
        EXPECT_TRUE(openAndList(store, path()).isEmpty());
        EXPECT_FALSE(store.ready());
        EXPECT_EQ(store.addThumb("New", "http://127.0.0.1/new", png()), 0);
        EXPECT_FALSE(store.removeThumb("http://127.0.0.1/new"));
    }
    EXPECT_EQ(bytesOf(path()), kNotATable);
}

// A missing file is no error: the first add creates it.
TEST_F(ThumbStoreTest, WithoutAFileTheStoreStartsEmptyAndWritesItsFirstThumbnail) {
    ThumbStore store;
    EXPECT_TRUE(openAndList(store, path()).isEmpty());
    EXPECT_GT(store.addThumb("First", "http://127.0.0.1/first", png()), 0);
    EXPECT_EQ(stored(), QList<QStringList>({{"First", "http://127.0.0.1/first"}}));
}

}  // namespace
