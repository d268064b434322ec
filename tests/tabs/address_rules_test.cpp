/*
 * Table-driven tests that pin the browser's address rules. They cover completing typed text into
 * an address, spotting local-file addresses, building tab captions and window titles, and picking
 * the next free numbered slot. Each case pairs an input with the exact expected string. The input
 * is streamed into the failure message, so a failing row names itself.
 */
#include "platform/web/address_rules.h"

#include <gtest/gtest.h>

#include "mainwindow/main_window.h"

namespace address = quillon::address;

namespace {

// One input and the exact string the rule must return for it.
struct Case {
    QString input;
    QString expected;
};

TEST(AddressRules, CompletionAddsSchemeAndDotComWhereMissing) {
    const Case cases[] = {
        {"127.0.0.1:8080/a", "http://127.0.0.1:8080/a"},
        {"example", "http://example.com"},
        {"", "http://.com"},
        {"File:/tmp/a b.htm", "File:/tmp/a b.htm"},
        {"File:/tmp/noext", "File:/tmp/noext"},
        {"Filebox", "Filebox"},  // only the first four characters are looked at
        {"file:/tmp/a.htm", "http://file:/tmp/a.htm"},
        {"HtTp://Host.org/x", "HtTp://Host.org/x"},
        {"https://localhost", "https://localhost.com"},
        {" spaced.org ", "http:// spaced.org "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(address::complete(c.input), c.expected) << c.input.toStdString();
    }
}

// Only an exact leading "File:" counts, so lowercase or a leading space makes it an ordinary
// address.
TEST(AddressRules, LocalFileMarkIsCaseSensitive) {
    EXPECT_TRUE(address::isLocalFile("File:/tmp/x"));
    EXPECT_FALSE(address::isLocalFile("file:/tmp/x"));
    EXPECT_FALSE(address::isLocalFile(" File:/tmp/x"));
}

TEST(AddressRules, CaptionDropsSchemeLastPartAndWww) {
    const Case cases[] = {
        {"http://127.0.0.1:8080", "  http://127.0.0.1:8080  "},
        {"http://www.example.com/dir/page.htm", "  example.com/dir  "},
        {"http://www.example.com/", "  example.com  "},
        {"https://example.com/a/b", "  /example.com/a  "},
        {"http://host.org/a&b/c", "  host.org/a&b  "},
        {"http://a<b>x.org", "  http://a<b>x.org  "},
        {"File:/home/u/a b.htm", "  ome/u  "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(address::caption(c.input), c.expected) << c.input.toStdString();
    }
    // The tab-bar text doubles "&" so Qt shows it literally rather than as a mnemonic. The plain
    // title doubles the "[*]" placeholder in the same way.
    EXPECT_EQ(address::tabBarText("http://host.org/a&b/c"), "  host.org/a&&b  ");
    EXPECT_EQ(address::plainWindowTitle("x [*] y"), "x [*][*] y");
}

// Slots run from 1 to 50. The search starts after `last`, skips taken slots, wraps from 50 to 1
// and returns 0 when all fifty are taken. For example, last 7 with every slot except 5 taken gives
// 5.
TEST(AddressRules, FreeSlotSearchWrapsAndNeverPassesFifty) {
    QSet<int> allButFive;
    for (int slot = 1; slot <= 50; ++slot) {
        if (slot != 5) allButFive.insert(slot);
    }
    QSet<int> all = allButFive;
    all.insert(5);
    struct SlotCase {
        int last;
        QSet<int> taken;
        int expected;
    };
    const SlotCase cases[] = {
        {0, {}, 1},      {3, {1, 2, 3}, 4}, {2, {3, 4}, 5},     {50, {}, 1},
        {50, {1, 2}, 3}, {49, {50}, 1},     {7, allButFive, 5}, {12, all, 0},
    };
    for (const SlotCase& c : cases) {
        EXPECT_EQ(address::nextFreeSlot(c.last, c.taken), c.expected) << c.last;
    }
}

}  // namespace
