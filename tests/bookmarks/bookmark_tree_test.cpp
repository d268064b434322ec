#include "collections/bookmark_tree.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "collections/folder_stack.h"
#include "tests/bookmarks/bookmark_fixture.h"

using quillon::BookmarkRow;
using quillon::FolderRow;

namespace {

// Folder ids first digit 1, bookmark ids first digit 2, for readable expectations.
const QVector<FolderRow> kFolders = {
    {11, "", "News"},
    {12, "News", "Sport"},
    {13, "Sport", "Tennis"},
    {14, "", "Work"},
    {15, "Work", "Sport"},  // a second folder named Sport: Sport's sub-folders
                            // are shared
    {16, "", "A"},
    {17, "A", "X"},
    {18, "X", "Y"},
    {19, "", ""},  // nameless
    {20, "", "Loop"},
    {21, "Loop", "Loop"},  // nested in itself
};
const QVector<BookmarkRow> kBookmarks = {
    {201, "", "", "top"},          {202, "", "News", "n"},      {203, "News", "Sport", "s"},
    {204, "Sport", "Tennis", "t"}, {205, "Work", "Sport", "w"}, {206, "", "A", "a"},
    {207, "A", "X", "x"},          {208, "X", "Y", "y"},        {209, "Loop", "Loop", "l"},
};

QVector<qint64> sorted(QVector<qint64> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

TEST(FolderTree, TakesEverythingBelowButWhatAFolderThatStaysStillShows) {
    struct Case {
        QString parent, name;
        QVector<qint64> own, sub, bookmarks;
    };
    const Case cases[] = {
        {"", "A", {16}, {17, 18}, {206, 207, 208}},
        // Sport is also under Work: Tennis stays with it.
        {"", "News", {11}, {12}, {202, 203}},
        {"Work", "Sport", {15}, {}, {205}},
        {"", "Work", {14}, {15}, {205}},
        // The nameless folder holds no top-level rows.
        {"", "", {19}, {}, {}},
        {"", "Loop", {20}, {21}, {209}},
        {"", "Missing", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.parent + "/" + c.name).toStdString());
        const quillon::FolderTree tree =
            quillon::folderTree(kFolders, kBookmarks, c.parent, c.name);
        EXPECT_EQ(sorted(tree.ownRows), c.own);
        EXPECT_EQ(sorted(tree.subFolders), c.sub);
        EXPECT_EQ(sorted(tree.bookmarks), c.bookmarks);
    }
}

QStringList describe(const quillon::FolderRename& rename) {
    QStringList rows;
    for (const FolderRow& row : rename.folders)
        rows << QString("%1 %2/%3").arg(row.id).arg(row.parent, row.name);
    for (const BookmarkRow& row : rename.bookmarks)
        rows << QString("%1 %2/%3").arg(row.id).arg(row.parent, row.folder);
    rows.sort();
    return rows;
}

TEST(FolderRename, CarriesWhatTheFolderHoldsAndRefusesTakenNames) {
    struct Case {
        QString parent, oldName, newName;
        bool refused;
        QStringList changed;
        bool carries;
    };
    const Case cases[] = {
        {"", "A", "B", false, {"16 /B", "17 B/X", "206 /B", "207 B/X"}, true},
        // Sport is shared with Work/Sport: its sub-folders stay under the old name.
        {"News", "Sport", "Football", false, {"12 News/Football", "203 News/Football"}, false},
        {"", "Work", "Job", false, {"14 /Job", "15 Job/Sport", "205 Job/Sport"}, true},
        {"", "A", "A", false, {}, false},
        // Same level, same name: one key for two rows.
        {"", "A", "News", true, {}, false},
        // X would carry Y beside the sub-folders of the name Sport.
        {"A", "X", "Sport", true, {}, false},
        // Nothing to carry: a name used elsewhere is taken as Add Folder would take it.
        {"X", "Y", "Sport", false, {"18 X/Sport", "208 X/Sport"}, false},
        // The nameless folder holds no top-level bookmark.
        {"", "", "Named", false, {"19 /Named"}, false},
        {"", "Missing", "B", false, {}, false},
        // The folder nested in itself lies in the tree and goes along.
        {"", "Loop", "Ring", false, {"20 /Ring", "209 Ring/Loop", "21 Ring/Loop"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.parent + "/" + c.oldName + " to " + c.newName).toStdString());
        const auto rename =
            quillon::planFolderRename(kFolders, kBookmarks, c.parent, c.oldName, c.newName);
        ASSERT_EQ(!rename, c.refused);
        if (!rename) continue;
        EXPECT_EQ(describe(*rename), c.changed);
        EXPECT_EQ(rename->carriesSubFolders, c.carries);
    }
}

TEST(FolderRename, RefusesABookmarkKeyThatExistsAlready) {
    // A bookmark row left for a folder Old2 that has no folder row.
    const QVector<FolderRow> folders = {{1, "", "Old"}};
    const QVector<BookmarkRow> bookmarks = {{2, "", "Old", "u"}, {3, "", "New", "u"}};
    EXPECT_FALSE(quillon::planFolderRename(folders, bookmarks, "", "Old", "New"));
    EXPECT_TRUE(quillon::planFolderRename(folders, bookmarks, "", "Old", "Other"));
}

quillon::FolderStack at(const QStringList& path) {
    quillon::FolderStack stack;
    for (const QString& name : path) stack.enter(name);
    return stack;
}

TEST(FolderStack, FollowsRenamesAndLeavesRemovedFolders) {
    struct Case {
        QStringList before;
        bool carried;
        QStringList after;
    };
    // The folder renamed is (News, Sport) to Football.
    const Case renames[] = {
        {{"News", "Sport", "Tennis"}, true, {"News", "Football", "Tennis"}},
        {{"News", "Sport", "Tennis"}, false, {"News", "Football"}},
        {{"Work", "Sport", "Tennis"}, true, {"Work", "Sport", "Tennis"}},
        {{"News"}, true, {"News"}},
    };
    for (const Case& c : renames) {
        SCOPED_TRACE(c.before.join("/").toStdString());
        quillon::FolderStack stack = at(c.before);
        stack.followRename("News", "Sport", "Football", c.carried);
        EXPECT_EQ(stack.path(), QVector<QString>({""}) + QVector<QString>(c.after));
        EXPECT_EQ(stack.depth, c.after.size());
    }

    const QSet<QPair<QString, QString>> removed = {{"News", "Sport"}, {"Sport", "Tennis"}};
    const Case removals[] = {
        {{"News", "Sport", "Tennis", "Deep"}, false, {"News"}},
        {{"Work", "Sport", "Tennis"}, false, {"Work", "Sport"}},
        {{"Work", "Sport"}, false, {"Work", "Sport"}},
    };
    for (const Case& c : removals) {
        SCOPED_TRACE(c.before.join("/").toStdString());
        quillon::FolderStack stack = at(c.before);
        stack.leaveRemoved(removed);
        EXPECT_EQ(stack.path(), QVector<QString>({""}) + QVector<QString>(c.after));
        EXPECT_EQ(stack.parentName(), c.after.size() > 1 ? c.after[c.after.size() - 2] : "");
    }
}

}  // namespace
