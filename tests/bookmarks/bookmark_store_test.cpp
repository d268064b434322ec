/*
 * Tests BookmarkStore on its own over a scratch folder, with no window. Each test writes table
 * files, opens the store through openStore, and compares three things: the signals it recorded as
 * readable lines, the tiles and choices the store computes, and the raw rows read back from the
 * files. openStore connects every signal before opening the tables, so the changes made while
 * opening are recorded too.
 */
#include "collections/bookmark_store.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <memory>

#include "tables/opener.h"
#include "tables/schemas.h"
#include "tests/support/qt_printers.h"
#include "tests/support/store_test.h"
#include "tests/support/stored_rows.h"

namespace quillon::testing {
namespace {

// Two distinct URLs. A bookmark counts as a duplicate by its URL within one folder, whatever name
// it is given.
const QString kPage = "http://127.0.0.1:1/page";
const QString kOther = "http://127.0.0.1:1/other";

// A store over a scratch folder without any window, with every signal it emits written down
// in order and every failure it reports kept.
class BookmarkStoreTest : public StoreTest {
protected:
    // The store is destroyed before the base teardown runs. Afterwards, any failure collected
    // during the test fails it, with one failure per line.
    void TearDown() override {
        store.reset();
        StoreTest::TearDown();
        EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    }

    QString path(const QString& name) const { return folder.filePath(name); }

    BookmarkStore& openStore(bool withBookmarks = true) {
        // The store asks this lambda for each table file's location, so every table lands in the
        // scratch folder.
        store = std::make_unique<BookmarkStore>([this](const QString& name) { return path(name); });
        using S = BookmarkStore;
        // Each signal becomes one line, in the order it is emitted. The tests compare `emitted` as
        // a whole list.
        QObject::connect(store.get(), &S::changed, [this] { emitted << "changed"; });
        QObject::connect(store.get(), &S::folderAdded, [this](const QString& p, const QString& n) {
            emitted << "folder " + p + "/" + n;
        });
        QObject::connect(
            store.get(), &S::bookmarkAdded,
            [this](const QString& p, const QString& f, const QString& n, const QString&) {
                emitted << "bookmark " + p + "/" + f + " " + n;
            });
        QObject::connect(store.get(), &S::foldersRemoved,
                         [this](const QSet<QPair<QString, QString>>& removed) {
                             QStringList pairs;
                             for (const auto& [parent, name] : removed)
                                 pairs << parent + "/" + name;
                             // The removed set has no order, so the pairs are sorted to keep the
                             // line stable: removing News gives "removed /News,News/Sport".
                             pairs.sort();
                             emitted << "removed " + pairs.join(',');
                         });
        QObject::connect(
            store.get(), &S::folderRenamed,
            [this](const QString& p, const QString& from, const QString& to, bool carries) {
                emitted << "renamed " + p + "/" + from + " to " + to +
                               (carries ? " with sub-folders" : "");
            });
        // Folders are opened first. Passing withBookmarks false leaves the bookmark table
        // unopened, which BookmarksOpenedLaterShowAndTakeNothingUntilThen relies on.
        store->openFolders();
        if (withBookmarks) store->openBookmarks();
        return *store;
    }

    // Both tables as their files hold them: "parent/folder" and "parent/folder name url".
    QStringList storedFolders() const {
        QStringList rows;
        // A top-level row has an empty parent, so {"", "News"} reads back as "/News".
        for (const QStringList& row :
             readFields(schemas::favFolders(), path("FavFolders.cds"), 1, 2))
            rows << row.join('/');
        return rows;
    }
    QStringList storedBookmarks() const {
        QStringList rows;
        for (const QStringList& row : readFields(schemas::favDetl(), path("FavDetl.cds"), 1, 4))
            rows << row[0] + "/" + row[1] + " " + row[2] + " " + row[3];
        return rows;
    }
    // The notes field carries the name a tile shows, so the tests compare levels by it.
    static QStringList notes(const QVector<Tile>& tiles) {
        QStringList shown;
        for (const Tile& tile : tiles) shown << tile.notes;
        return shown;
    }

    // News holds Sport (which holds a page) and a page of its own; Travel stands apart.
    void writeTree() {
        writeRows(schemas::favFolders(), path("FavFolders.cds"),
                  {{"", "News"}, {"News", "Sport"}, {"", "Travel"}});
        writeRows(schemas::favDetl(), path("FavDetl.cds"),
                  {{"", "News", "Page", kPage},
                   {"News", "Sport", "Other", kOther},
                   {"", "Travel", "Page", kPage}});
    }

    std::unique_ptr<BookmarkStore> store;
    QStringList emitted;
};

TEST_F(BookmarkStoreTest, OpensExistingFilesAndShowsEachLevel) {
    writeTree();
    BookmarkStore& bookmarks = openStore();
    // One "changed" is recorded for each table opened.
    EXPECT_EQ(emitted, (QStringList{"changed", "changed"}));
    EXPECT_EQ(notes(bookmarks.folderTilesIn("")), (QStringList{"News", "Travel"}));
    EXPECT_EQ(notes(bookmarks.folderTilesIn("News")), QStringList{"Sport"});
    EXPECT_EQ(bookmarks.bookmarkTilesIn("News", "Sport").size(), 1);
    // Three choices, one for each folder row in the file.
    EXPECT_EQ(bookmarks.folderChoices("/").size(), 3);

    // An open table keeps its rows when opened again, and its views show it again.
    emitted.clear();
    ASSERT_TRUE(bookmarks.addFolder("", "Later"));
    // Opening the folder table again keeps the row added before it and emits "changed" once more.
    // The level is then shown in name order, with Later first.
    bookmarks.openFolders();
    EXPECT_EQ(emitted, (QStringList{"folder /Later", "changed"}));
    EXPECT_EQ(notes(bookmarks.folderTilesIn("")), (QStringList{"Later", "News", "Travel"}));
}

TEST_F(BookmarkStoreTest, AddsReachTheFileAtOnceAndDuplicatesAreRefused) {
    BookmarkStore& bookmarks = openStore();
    // Opening on no files creates them empty and emits nothing.
    EXPECT_TRUE(emitted.isEmpty()) << "new files are created empty, with nothing to show";
    EXPECT_TRUE(bookmarks.addFolder("", "News"));
    // The refused duplicate emits nothing, as the list checked below shows.
    EXPECT_FALSE(bookmarks.addFolder("", "News"));
    EXPECT_TRUE(bookmarks.addFolder("News", "Sport"));
    EXPECT_TRUE(bookmarks.addBookmark("News", "Sport", "Page", kPage));
    // Refused despite the new name, because the URL is already in News/Sport.
    EXPECT_FALSE(bookmarks.addBookmark("News", "Sport", "Renamed", kPage));
    EXPECT_TRUE(bookmarks.addBookmark("", "", "Page", kPage));
    EXPECT_EQ(emitted, (QStringList{"folder /News", "folder News/Sport", "bookmark News/Sport Page",
                                    "bookmark / Page"}));
    EXPECT_EQ(storedFolders(), (QStringList{"/News", "News/Sport"}));
    // Rows reach the files in the order they were added, with the top-level bookmark last.
    EXPECT_EQ(storedBookmarks(), (QStringList{"News/Sport Page " + kPage, "/ Page " + kPage}));
}

TEST_F(BookmarkStoreTest, BookmarksOpenedLaterShowAndTakeNothingUntilThen) {
    writeTree();
    BookmarkStore& bookmarks = openStore(false);
    EXPECT_TRUE(bookmarks.bookmarkTilesIn("", "News").isEmpty());
    // With the bookmark table unopened, adds and folder-tree removals are refused. The folder file
    // keeps all three rows.
    EXPECT_FALSE(bookmarks.addBookmark("", "", "Page", kOther));
    EXPECT_FALSE(bookmarks.removeFolderTree("", "News"));
    EXPECT_EQ(storedFolders().size(), 3);

    emitted.clear();
    bookmarks.openBookmarks();
    // Opening the bookmark table later emits a single "changed", and its rows show from then on.
    EXPECT_EQ(emitted, QStringList{"changed"});
    EXPECT_EQ(bookmarks.bookmarkTilesIn("", "News").size(), 1);
}

TEST_F(BookmarkStoreTest, DeletingAFolderTreeRemovesAllItHolds) {
    writeTree();
    BookmarkStore& bookmarks = openStore();
    const FolderTree tree = bookmarks.folderTreeOf("", "News");
    EXPECT_EQ(tree.subFolders.size(), 1);
    // Sport is the one sub-folder. The two bookmarks are News's own page and Sport's page.
    EXPECT_EQ(tree.bookmarks.size(), 2);

    emitted.clear();
    EXPECT_TRUE(bookmarks.removeFolderTree("", "News"));
    // The removal is announced as a set of pairs, followed by one "changed". Travel's rows are
    // untouched.
    EXPECT_EQ(emitted, (QStringList{"removed /News,News/Sport", "changed"}));
    EXPECT_EQ(storedFolders(), QStringList{"/Travel"});
    EXPECT_EQ(storedBookmarks(), QStringList{"/Travel Page " + kPage});

    emitted.clear();
    EXPECT_TRUE(bookmarks.removeBookmark("", "Travel", kPage));
    // Bookmarks are removed by their URL within a folder. The second call finds nothing and
    // returns false, yet the recorded lines still show a "changed" for each call.
    EXPECT_FALSE(bookmarks.removeBookmark("", "Travel", kPage));
    EXPECT_EQ(emitted, (QStringList{"changed", "changed"}));
    EXPECT_TRUE(storedBookmarks().isEmpty());
}

TEST_F(BookmarkStoreTest, RenamingAFolderCarriesWhatItHoldsAndRefusesATakenName) {
    writeTree();
    BookmarkStore& bookmarks = openStore();
    emitted.clear();
    // Travel already exists at the top level, so the rename is refused and no signal is emitted.
    EXPECT_FALSE(bookmarks.renameFolder("", "News", "Travel"));
    EXPECT_TRUE(emitted.isEmpty());

    EXPECT_TRUE(bookmarks.renameFolder("", "News", "Daily"));
    EXPECT_EQ(emitted, (QStringList{"renamed /News to Daily with sub-folders", "changed"}));
    // The rows stay in their stored positions, with their fields rewritten. Sport's row moves
    // under Daily along with its bookmark.
    EXPECT_EQ(storedFolders(), (QStringList{"/Daily", "Daily/Sport", "/Travel"}));
    EXPECT_EQ(storedBookmarks(), (QStringList{"/Daily Page " + kPage, "Daily/Sport Other " + kOther,
                                              "/Travel Page " + kPage}));

    // The bookmark is found by its folder and URL, and only its name changes.
    bookmarks.renameBookmark("", "Travel", kPage, "Trips");
    EXPECT_EQ(storedBookmarks().last(), "/Travel Trips " + kPage);
}

TEST_F(BookmarkStoreTest, WhatATileStandsForIsRenamedOrDeletedAndTheUpTileNever) {
    writeTree();
    BookmarkStore& bookmarks = openStore();
    const Favorite up{TileKind::Up, "", "News", "", "."};
    const Favorite news{TileKind::Folder, "", "News", "", "News"};
    const Favorite page{TileKind::Bookmark, "", "Travel", kPage, "Page"};
    struct Case {
        Favorite favorite;
        QString newName;
        bool renamed;
        QString status;
    };
    // The cases run in order against the same store, so News has become Daily by the time the page
    // is renamed. The up tile is refused, and so is a name made only of a space.
    const Case cases[] = {
        {up, "Any", false, "Favorite Not Renamed - Select a BookMark or a Folder"},
        {news, " ", false, "Favorite Not Renamed - Enter a Name"},
        {news, "Travel", false, "Folder Not Renamed - Travel Already Exists"},
        {news, "Daily", true, "Favorite Renamed to Daily"},
        {page, "Trips", true, "Favorite Renamed to Trips"},
    };
    for (const Case& c : cases) {
        const BookmarkStore::FavoriteRename result =
            bookmarks.renameFavorite(c.favorite, c.newName);
        EXPECT_EQ(result.renamed, c.renamed) << c.status.toStdString();
        EXPECT_EQ(result.status, c.status);
    }
    // Only the two accepted cases reach the files.
    EXPECT_EQ(storedFolders(), (QStringList{"/Daily", "Daily/Sport", "/Travel"}));
    EXPECT_EQ(storedBookmarks().last(), "/Travel Trips " + kPage);

    EXPECT_FALSE(bookmarks.deleteFavorite(up));
    EXPECT_TRUE(bookmarks.deleteFavorite(page));
    // Deleting Daily takes Sport and both of their bookmarks with it.
    EXPECT_TRUE(bookmarks.deleteFavorite({TileKind::Folder, "", "Daily", "", "Daily"}));
    EXPECT_FALSE(bookmarks.topLevelEmpty()) << "Travel stays";
    // Once the last folder goes, both files are empty and the top level reports empty.
    EXPECT_TRUE(bookmarks.deleteFavorite({TileKind::Folder, "", "Travel", "", "Travel"}));
    EXPECT_TRUE(storedFolders().isEmpty());
    EXPECT_TRUE(storedBookmarks().isEmpty());
    EXPECT_TRUE(bookmarks.topLevelEmpty());
}

TEST_F(BookmarkStoreTest, MergedRowsAreStoredAndAnnounced) {
    writeTree();
    BookmarkStore& bookmarks = openStore();
    emitted.clear();
    const QDateTime now = QDateTime::currentDateTime();
    // Both received rows target a new folder, Games. One of them is refused, so only one bookmark
    // lands there.
    const transfer::MergeResult merged =
        bookmarks.mergeReceived({{"", "Games", "Chess", "http://127.0.0.1:1/chess"},
                                 {"", "Games", "Local", "file:///etc/passwd"}},
                                "12/13/2026", now);
    EXPECT_EQ(merged.refused, 1);
    // The whole merge is announced by a single "changed".
    EXPECT_EQ(emitted, QStringList{"changed"});
    EXPECT_TRUE(storedFolders().contains("/Games"));
    // The Games folder row is created and shows in name order among the top-level tiles.
    EXPECT_EQ(notes(bookmarks.folderTilesIn("")), (QStringList{"Games", "News", "Travel"}));
    EXPECT_EQ(bookmarks.bookmarksOfFolders({{"", "Games"}}).size(), 1);
}

}  // namespace
}  // namespace quillon::testing
