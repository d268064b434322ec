/*
 * Checks two lookups the help window relies on, without showing the window. typeAheadRow matches
 * typed text against the start of the topic titles, and pageInFolder finds a help page on disk
 * whatever the letter case of the requested name.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "help/help_folder.h"
#include "help/help_topics.h"
#include "tests/support/qt_printers.h"

using quillon::help::pageInFolder;
using quillon::help::topicTitles;
using quillon::help::typeAheadRow;

namespace {

struct TypeAheadCase {
    const char* text;
    int row;
};

TEST(TypeAhead, SelectsTheFirstTitleThatBeginsWithTheText) {
    const QStringList titles = topicTitles();
    // Rows index topicTitles(). Matching ignores ASCII case but keeps blanks as typed, so a
    // doubled space misses. Empty text selects row 0, and no match gives -1.
    const TypeAheadCase cases[] = {
        {"set", 28},
        {"SET", 28},
        {"sEt", 28},
        {"set p", 30},
        {"SET PROGRAM COLORS", 30},
        {"s", 28},
        {"", 0},
        {"e-mail a", 11},
        {"E-Mail Address L", 12},
        {"q", 22},
        {"xyz", -1},
        {"set  p", -1},
        {"Quillon Window!", -1},
    };
    for (const TypeAheadCase& c : cases) {
        EXPECT_EQ(typeAheadRow(titles, c.text), c.row) << "text \"" << c.text << "\"";
    }
}

TEST(TypeAhead, FoldsOnlyTheAsciiLetters) {
    // Only A to Z are folded: "ä" finds the lower-case title at row 1 rather than "Ärger", and "ß"
    // is never treated as "SS".
    const QStringList titles = {"Ärger", "ärger", "Straße"};
    EXPECT_EQ(typeAheadRow(titles, "ä"), 1);
    EXPECT_EQ(typeAheadRow(titles, "STRASSE"), -1);
    EXPECT_EQ(typeAheadRow(titles, "strAßE"), 2);
}

TEST(HelpFolder, FindsPagesWithoutRegardToLetterCase) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const char* name : {"index.htm", "e-mail address list.htm", "Readme.htm", "readme.htm"}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString path = folder.path() + "/";
    // When a name differs only in case from several files, the exact one is returned. A missing
    // page or a missing folder gives back the requested name unchanged.
    EXPECT_EQ(pageInFolder(path, "Index.htm"), "index.htm");
    EXPECT_EQ(pageInFolder(path, "INDEX.HTM"), "index.htm");
    EXPECT_EQ(pageInFolder(path, "E-Mail Address List.htm"), "e-mail address list.htm");
    EXPECT_EQ(pageInFolder(path, "Readme.htm"), "Readme.htm") << "an exact match wins";
    EXPECT_EQ(pageInFolder(path, "readme.htm"), "readme.htm") << "an exact match wins";
    EXPECT_EQ(pageInFolder(path, "Missing.htm"), "Missing.htm");
    EXPECT_EQ(pageInFolder(path + "nowhere/", "Index.htm"), "Index.htm");
}

}  // namespace
