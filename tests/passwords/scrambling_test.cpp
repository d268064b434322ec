#include "passwords/scrambling.h"

#include <gtest/gtest.h>

#include <QSet>
#include <algorithm>

using quillon::plainAlphabet;
using quillon::scramblePassword;
using quillon::substituteAlphabet;
using quillon::unscramblePassword;

namespace {

// Stored passwords and the account records of the paired device depend on these two lines:
// they must never change.
const QString kPlain = QStringLiteral(
    "!#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_`abcdefghijklmnopqrstuvwxyz{|}~");
const QString kSubstitute = QStringLiteral(
    "6)w-g&].>EeX*^ShRBJiA'{4_G[nN8`YrTj|7#ac=+D/0:3Z2Fyk~ldbmxz}Ivq<UWft@!K;%s9,uOV(1oH?$LQP5CMp");

TEST(Scrambling, TheTablesArePinned) {
    EXPECT_EQ(plainAlphabet(), kPlain);
    EXPECT_EQ(substituteAlphabet(), kSubstitute);
}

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
        EXPECT_EQ(scramblePassword(unscramblePassword(text)), text) << text.toStdString();
    }
}

}  // namespace
