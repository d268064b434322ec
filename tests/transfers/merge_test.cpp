// Merging received transfer rows into live bookmark and list tables.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "collections/transfer_merge.h"
#include "tables/schemas.h"
#include "tests/support/stored_rows.h"

namespace {

using namespace quillon::transfer;
using quillon::Table;
using quillon::testing::readRows;
using quillon::testing::writeRows;

// Checks that mergeBookmarks and mergeLists fold received transfer rows into open bookmark,
// folder, list and list-entry tables. Rows whose key is already stored are updated, new ones are
// appended, and each needed folder or list is made once. Unfit rows are refused and counted, and
// texts lose control characters. Every test starts from the same seeded files in a temporary
// folder, held open through the fixture's four Table members. It reads results back through
// stored(), which saves the matching open table first. kNow and kStamp give one fixed time, so
// stamped columns compare exactly.
const QDateTime kNow(QDate(2026, 12, 12), QTime(18, 0));
// Passed to mergeBookmarks together with kNow; every bookmark row a merge touches is expected to
// carry exactly this text in its fifth column.
const QString kStamp = "2026-12-12 18:00:00";

// Seeds one folder, two bookmarks under it, one list and one entry as files, then opens the four
// tables on them with the index orders and entry filter the program uses.
class TransferMerge : public ::testing::Test {
protected:
    void SetUp() override {
        writeRows(quillon::schemas::favFolders(), path("FavFolders.cds"),
                  {{"", "News", "2026-01-01T00:00:00"}});
        // Both seeded bookmarks sit under the key ("", "News"); the first test matches received
        // rows against their URLs, one of them only after trimming.
        writeRows(quillon::schemas::favDetl(), path("FavDetl.cds"),
                  {{"", "News", "Old name", "http://a/", "old"},
                   {"", "News", "Trimmed", "http://b/", "old"}});
        writeRows(quillon::schemas::listDefs(), path("ListDefs.cds"),
                  {{"Daily", "Kept description", "icon.png", "2026-01-01T00:00:00"}});
        writeRows(quillon::schemas::listDtl(), path("ListDtl.cds"),
                  {{"Daily", "http://d/", "2026-01-01T00:00:00"}});
        for (auto [table, name] : {std::pair{&folders, "FavFolders.cds"},
                                   {&bookmarks, "FavDetl.cds"},
                                   {&lists, "ListDefs.cds"},
                                   {&entries, "ListDtl.cds"}}) {
            table->setFileName(path(name));
            table->open();
        }
        // Sets the live index orders, so each merge runs against tables sorted as they are in use
        // rather than in file order.
        bookmarks.setIndexFieldNames("ParentFldr;Folder;URL");
        folders.setIndexFieldNames("ParentFldr;Folder");
        // The list editor keeps its entries filtered to one list.
        entries.setFiltered(true);
        // Only "Daily" entries are visible; the list test still expects entries of other lists to
        // be stored, and the filter to be left on afterwards.
        entries.setFilter({{"ListName", "Daily"}});
    }
    void TearDown() override {
        // Closes every table, including any a test left unsaved.
        for (Table* table : {&folders, &bookmarks, &lists, &entries}) table->close();
    }

    // Every file lives in the fixture's temporary folder, which QTemporaryDir removes when the
    // fixture is destroyed.
    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }
    // Saves whichever open table is backed by the named file, then reads it back; without the save
    // the file would still hold the seeded rows. fields caps the columns returned per row, so
    // stamps can be left out of a comparison.
    QList<QStringList> stored(const quillon::TableSchema& schema, const QString& name, int fields) {
        for (Table* table : {&folders, &bookmarks, &lists, &entries})
            if (table->fileName() == path(name)) table->saveToFile();
        return readRows(schema, path(name), fields);
    }

    // Declared before the tables, so it is destroyed after them and their files outlive every
    // table that uses them.
    QTemporaryDir folder;
    Table folders{quillon::schemas::favFolders()};
    Table bookmarks{quillon::schemas::favDetl()};
    Table lists{quillon::schemas::listDefs()};
    Table entries{quillon::schemas::listDtl()};
};

TEST_F(TransferMerge, BookmarksUpdateByKeyAddTheRestAndMakeEachNewFolderOnce) {
    const QList<BookmarkRow> received{
        {"", "News", "New name", "http://a/"},    // same key: renamed, restamped
        {"", " News ", "Blanks", " http://b/ "},  // found trimmed, stored with its blanks
        {"Work", "Docs", "One", "http://1/"},     // a new folder pair ...
        {"Work", "Docs", "Two", "http://2/"},     // ... made once
        {"", "News", "Third", "http://c/"},
    };
    const MergeResult result = mergeBookmarks(folders, bookmarks, received, kStamp, kNow);
    EXPECT_TRUE(result.foldersChanged);
    EXPECT_TRUE(result.bookmarksChanged);

    // Five rows, not seven: the two seeded rows were found by key and overwritten, the second only
    // after the received blanks were trimmed for lookup. The three others were appended, and every
    // touched row now carries kStamp.
    EXPECT_EQ(stored(quillon::schemas::favDetl(), "FavDetl.cds", 5),
              (QList<QStringList>{{"", "News", "New name", "http://a/", kStamp},
                                  {"", " News ", "Blanks", " http://b/ ", kStamp},
                                  {"Work", "Docs", "One", "http://1/", kStamp},
                                  {"Work", "Docs", "Two", "http://2/", kStamp},
                                  {"", "News", "Third", "http://c/", kStamp}}));
    const QList<QStringList> folderRows =
        stored(quillon::schemas::favFolders(), "FavFolders.cds", 2);
    // No folder row for the parent "Work" itself.
    EXPECT_EQ(folderRows, (QList<QStringList>{{"", "News"}, {"Work", "Docs"}}));

    // The same transfer again changes nothing but the stamps: looked up as received too.
    mergeBookmarks(folders, bookmarks, received, kStamp, kNow);
    // A count of 5 means none of the five received rows was appended a second time; one column is
    // enough for counting.
    EXPECT_EQ(stored(quillon::schemas::favDetl(), "FavDetl.cds", 1).size(), 5);
    EXPECT_EQ(stored(quillon::schemas::favFolders(), "FavFolders.cds", 2), folderRows);
}

TEST_F(TransferMerge, ListsKeepTheirDescriptionAndNewOnesTakeTheReceivedOne) {
    const QList<ListRow> received{
        {"Daily", "Other description", "http://d/"},
        {"Daily", "Other description", "http://e/"},
        {"Weekly", "Received description", "http://w/"},
    };
    // "Daily" already exists, so its description and icon stay; "Weekly" is new and takes the
    // description of its received row with an empty icon.
    const ListMergeResult result = mergeLists(lists, entries, received, kNow);
    EXPECT_TRUE(result.listsChanged);
    EXPECT_TRUE(result.entriesChanged);
    EXPECT_EQ(stored(quillon::schemas::listDefs(), "ListDefs.cds", 3),
              (QList<QStringList>{{"Daily", "Kept description", "icon.png"},
                                  {"Weekly", "Received description", ""}}));
    const QList<QStringList> entryRows{
        {"Daily", "http://d/"}, {"Daily", "http://e/"}, {"Weekly", "http://w/"}};
    EXPECT_EQ(stored(quillon::schemas::listDtl(), "ListDtl.cds", 2), entryRows);
    EXPECT_TRUE(entries.filtered()) << "the owner's view is left as it was";

    // A repeat adds neither entries nor lists: the entry rows are unchanged and there are still
    // two list rows.
    mergeLists(lists, entries, received, kNow);
    EXPECT_EQ(stored(quillon::schemas::listDtl(), "ListDtl.cds", 2), entryRows);
    EXPECT_EQ(stored(quillon::schemas::listDefs(), "ListDefs.cds", 1).size(), 2);
}

TEST_F(TransferMerge, UnfitRowsAreCountedAndMergeNothingAndTextsLoseControls) {
    const QStringList hostile{
        "File:1/../../../etc/passwd", "file:///etc/passwd", "javascript:alert(document.cookie)",
        "data:text/html,x",           "/etc/passwd",        " "};
    QList<BookmarkRow> bookmarkRows;
    QList<ListRow> listRows;
    // Each unfit address goes into both a bookmark row and a list row, so each merge refuses
    // exactly hostile.size() rows from this loop.
    for (const QString& address : hostile) {
        bookmarkRows.append({"", "News", "Bad", address});
        listRows.append({"Daily", "Bad", address});
    }
    // A fit row whose texts carry control characters. The escape byte, the bell and U+202E are
    // dropped and the printable text around them stays, so the folder is stored as "Fo[31mlder".
    bookmarkRows.append({"", "Fo\x1b[31mlder\u202e", "Na\amed", "http://ok/"});
    // Two more list rows to refuse: one with an empty list name, and one whose name is only
    // control characters and so is empty once they are dropped.
    listRows.append({"", "No name", "http://ok/"});
    listRows.append({"\x1b\a", "Only controls", "http://ok/"});
    // Accepted: name and description lose their control characters, and a host with a port counts
    // as a fit address.
    listRows.append({"Li\u202est", "De\x1bsc", "localhost:8080/x"});

    const MergeResult bookmarksMerged =
        mergeBookmarks(folders, bookmarks, bookmarkRows, kStamp, kNow);
    EXPECT_EQ(bookmarksMerged.refused, hostile.size());
    EXPECT_EQ(stored(quillon::schemas::favDetl(), "FavDetl.cds", 4),
              (QList<QStringList>{{"", "News", "Old name", "http://a/"},
                                  {"", "News", "Trimmed", "http://b/"},
                                  {"", "Fo[31mlder", "Named", "http://ok/"}}));
    EXPECT_EQ(stored(quillon::schemas::favFolders(), "FavFolders.cds", 2),
              (QList<QStringList>{{"", "News"}, {"", "Fo[31mlder"}}));

    const ListMergeResult listsMerged = mergeLists(lists, entries, listRows, kNow);
    // hostile.size() + 2 counts the six address rows plus the nameless list and the controls-only
    // list.
    EXPECT_EQ(listsMerged.refused, hostile.size() + 2);
    EXPECT_EQ(stored(quillon::schemas::listDefs(), "ListDefs.cds", 2),
              (QList<QStringList>{{"Daily", "Kept description"}, {"List", "Desc"}}));
    EXPECT_EQ(stored(quillon::schemas::listDtl(), "ListDtl.cds", 2),
              (QList<QStringList>{{"Daily", "http://d/"}, {"List", "localhost:8080/x"}}));

    // Zero refused rows give no text at all; one row gives the singular wording shown in the
    // status line.
    EXPECT_EQ(refusedRowsText(0), QString());
    EXPECT_EQ(refusedRowsText(1),
              "Transfer merged; 1 received row refused (an address not "
              "http, https or ftp, or a list without a name)");
}

TEST_F(TransferMerge, ABookmarkOutsideEveryFolderMakesNoFolderRow) {
    // A bookmark with no folder, or with only blanks as parent and folder, is stored but makes no
    // folder row, because blanks count as empty.
    const QList<BookmarkRow> received{{"", "", "Top", "http://top/"},
                                      {" ", " ", "Blank folder", "http://blank/"}};
    const MergeResult result = mergeBookmarks(folders, bookmarks, received, kStamp, kNow);
    EXPECT_FALSE(result.foldersChanged);
    EXPECT_EQ(stored(quillon::schemas::favFolders(), "FavFolders.cds", 2),
              (QList<QStringList>{{"", "News"}}));
    // Four rows: the two seeded ones plus both received ones.
    EXPECT_EQ(stored(quillon::schemas::favDetl(), "FavDetl.cds", 1).size(), 4);
}

TEST_F(TransferMerge, NothingReceivedChangesNothing) {
    EXPECT_FALSE(mergeBookmarks(folders, bookmarks, {}, kStamp, kNow).bookmarksChanged);
    // Named with a trailing underscore because lists already names the fixture's table.
    const ListMergeResult lists_ = mergeLists(lists, entries, {}, kNow);
    EXPECT_FALSE(lists_.listsChanged || lists_.entriesChanged);
}

}  // namespace
