/*
 * Pins the two 92-character substitution tables and checks both scrambling schemes.
 * scramblePassword swaps each table character for the one at the same place in the other table and
 * leaves every other character as it is. scrambleWholePassword also codes the characters outside
 * the table behind a 0x7F mark, so none of them is stored readable. Known-answer cases tie both
 * schemes to fixed output, and round-trip cases check that unscrambling returns the input,
 * including texts scrambled by the first scheme.
 */
#include "passwords/scrambling.h"

#include <gtest/gtest.h>

#include <QSet>
#include <algorithm>

using quillon::plainAlphabet;
using quillon::scramblePassword;
using quillon::scrambleWholePassword;
using quillon::substituteAlphabet;
using quillon::unscramblePassword;
using quillon::unscrambleWholePassword;

namespace {

// Stored passwords and the account records of the paired device depend on these two lines:
// they must never change.
const QString kPlain = QStringLiteral(
    "!#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_`abcdefghijklmnopqrstuvwxyz{|}~");
const QString kSubstitute = QStringLiteral(
    "6)w-g&].>EeX*^ShRBJiA'{4_G[nN8`YrTj|7#ac=+D/0:3Z2Fyk~ldbmxz}Ivq<UWft@!K;%s9,uOV(1oH?$LQP5CMp");

// Compares the library's tables with the pinned copies above, so an edit to either table fails
// here.
TEST(Scrambling, TheTablesArePinned) {
    EXPECT_EQ(plainAlphabet(), kPlain);
    EXPECT_EQ(substituteAlphabet(), kSubstitute);
}

// Both tables hold the same 92 printable ASCII characters above the blank, and no position maps a
// character to itself, so every table character changes and the mapping can be undone. The double
// quote and the backslash are not in the plain table.
TEST(Scrambling, TheTablesAreOneRearrangementOfPrintableAscii) {
    ASSERT_EQ(plainAlphabet().size(), 92);
    ASSERT_EQ(substituteAlphabet().size(), 92);
    QSet<QChar> plainSet;
    QSet<QChar> substituteSet;
    for (int i = 0; i < 92; ++i) {
        const QChar plain = plainAlphabet()[i];
        EXPECT_TRUE(plain.unicode() > 0x20 && plain.unicode() < 0x7F) << i;
        EXPECT_NE(plain, substituteAlphabet()[i]) << "maps to itself: " << plain.toLatin1();
        plainSet.insert(plain);
        substituteSet.insert(substituteAlphabet()[i]);
    }
    EXPECT_EQ(plainSet.size(), 92);
    EXPECT_EQ(plainSet, substituteSet);
}

// Each case is checked both ways. Characters not in the table, such as the double quote, the
// backslash, 'ü' and the blank, come out unchanged in their places.
TEST(Scrambling, KnownAnswers) {
    const struct {
        QString plain;
        QString scrambled;
    } cases[] = {
        {"", ""},
        {"Password1!", "3q11$u(Wh6"},
        {"hunter2", "!H,of(R"},
        {"Zürich 2024", "mü(KU! RSRJ"},  // 'ü' and the blank are outside the table
        {"a\"b\\c", "q\"<\\U"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scramblePassword(c.plain), c.scrambled) << c.plain.toStdString();
        EXPECT_EQ(unscramblePassword(c.scrambled), c.plain) << c.plain.toStdString();
    }
}

TEST(Scrambling, EveryTableCharacterChangesAndComesBack) {
    // Scrambling the whole plain table yields the substitute table, which shows the mapping goes
    // by position. The reversed text checks the round trip in another order.
    EXPECT_EQ(scramblePassword(kPlain), kSubstitute);
    EXPECT_EQ(unscramblePassword(kSubstitute), kPlain);
    QString reversed = kPlain;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(unscramblePassword(scramblePassword(reversed)), reversed);
}

TEST(Scrambling, CharactersOutsideTheTablePassThroughBothWays) {
    const QString outside[] = {
        QStringLiteral("Grüße, señor"),
        QStringLiteral("tab\there\nnewline"),
        QStringLiteral("key 🔑 emoji 😀"),
        QStringLiteral("日本語のパスワード"),
        QStringLiteral("   "),
        QString(QChar(0)) + "nul",
        QStringLiteral("\"quoted\\slash\""),
    };
    // For each text the output has the same length, leaves every character outside the table as it
    // is and changes every character inside it.
    for (const QString& text : outside) {
        const QString scrambled = scramblePassword(text);
        ASSERT_EQ(scrambled.size(), text.size()) << text.toStdString();
        for (int i = 0; i < text.size(); ++i) {
            if (!plainAlphabet().contains(text[i]))
                EXPECT_EQ(scrambled[i], text[i]);
            else
                EXPECT_NE(scrambled[i], text[i]);
        }
        EXPECT_EQ(unscramblePassword(scrambled), text) << text.toStdString();
        // Unscrambling then scrambling must also return the text, so the two directions are exact
        // inverses on these inputs.
        EXPECT_EQ(scramblePassword(unscramblePassword(text)), text) << text.toStdString();
    }
}

TEST(WholeScrambling, TableCharactersAsBeforeAndTheRestCoded) {
    const QChar mark(0x7F);  // opens the code of a character outside the table
    const struct {
        QString plain;
        QString scrambled;
    } cases[] = {
        {"", ""},
        {"Password1!", "3q11$u(Wh6"},
        {"Z\u00fcrich 2024", QString("m") + mark + "6w@(KU!" + mark + "66rRSRJ"},
        {"a\"b\\c", QString("q") + mark + "66j<" + mark + "6)6U"},
    };
    // The cases show each character outside the table becoming the mark followed by three table
    // characters, while table characters map as in the first scheme.
    for (const auto& c : cases) {
        EXPECT_EQ(scrambleWholePassword(c.plain), c.scrambled) << c.plain.toStdString();
        EXPECT_EQ(unscrambleWholePassword(c.scrambled), c.plain) << c.plain.toStdString();
    }
    // Text made only of table characters is stored exactly as the first scheme stores it.
    EXPECT_EQ(scrambleWholePassword(kPlain), kSubstitute);
}

TEST(WholeScrambling, EveryCharacterRoundTripsAndNoneOutsideTheTableIsStoredReadable) {
    // The inputs cover other scripts, emoji stored as UTF-16 surrogate pairs, blanks, quotes,
    // control characters, a literal 0x7F and a lone surrogate.
    const QString passwords[] = {
        QStringLiteral("Plain-ASCII_42"),
        QStringLiteral("Grüße-Пароль-7"),
        QStringLiteral("Пароль"),
        QStringLiteral("日本語のパスワード"),
        QStringLiteral("key 🔑 emoji 😀"),
        QStringLiteral("   "),
        QStringLiteral("\" \\ \""),
        QStringLiteral("tab\there\nnewline"),
        QString(QChar(0)) + "nul" + QChar(0x7F) + "mark",
        QString(QChar(0xD800)) + "lone surrogate",
    };
    for (const QString& password : passwords) {
        SCOPED_TRACE(password.toStdString());
        const QString stored = scrambleWholePassword(password);
        EXPECT_EQ(unscrambleWholePassword(stored), password);
        // Each stored form must differ from its input, even when the input has no table character
        // at all.
        EXPECT_NE(stored, password);
        for (const QChar c : password) {
            // The mark itself is left out of the check because every coded character begins with
            // it.
            if (!plainAlphabet().contains(c) && c != QChar(0x7F)) {
                EXPECT_FALSE(stored.contains(c)) << "readable: U+" << std::hex << int(c.unicode());
            }
        }
    }
}

TEST(WholeScrambling, TextsStoredWithCharactersInClearStillComeBack) {
    // Text scrambled by the first scheme keeps 'ü' and the blank in clear, and the whole-password
    // unscrambler still restores it.
    EXPECT_EQ(unscrambleWholePassword(scramblePassword("Zürich 2024")), "Zürich 2024");
    // A mark followed by too few characters to form a code is kept as it is, and the next
    // character is unscrambled as an ordinary table character.
    EXPECT_EQ(unscrambleWholePassword(QString(QChar(0x7F)) + "6"), QString(QChar(0x7F)) + "!")
        << "a mark without its code is kept";
}

}  // namespace
