/*
 * Table-driven tests of three pure functions: style position to grid colour, device user name and
 * number to profile text, and stored window bounds checked against a list of screens. Each case
 * names its input in the failure message, so a failure shows which value broke.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "mainwindow/profile_text.h"
#include "mainwindow/window_bounds.h"
#include "settings/worn_style.h"

namespace {

TEST(GridColorTest, EachStylePositionGivesItsColour) {
    struct Case {
        int position;
        quint32 colour;
    };
    // An arbitrary colour that positions above 16 must return unchanged (cases 17 and 30). The
    // cases sit on both sides of each boundary, for example 4/5, 8/9 and 16/17, and -1 shows that
    // negative positions share the colour of 0.
    const quint32 previous = 0x12345678;
    for (const Case& c :
         {Case{-1, 0xFFFFFFFF}, Case{0, 0xFFFFFFFF}, Case{4, 0xFFFFFFFF}, Case{5, 0xFF0000FF},
          Case{7, 0xFF0000FF}, Case{8, 0xFFFFA500}, Case{9, 0xFF000000}, Case{11, 0xFF000000},
          Case{12, 0xFF000080}, Case{14, 0xFF000080}, Case{15, 0xFFF0FBFF}, Case{16, 0xFF8A2BE2},
          Case{17, previous}, Case{30, previous}}) {
        EXPECT_EQ(quillon::gridColorForStyle(c.position, previous), c.colour)
            << "position " << c.position;
    }
}

TEST(ProfileTextTest, UserNameIsUsedAsStoredWhenNotBlank) {
    // The name is kept exactly as stored, including a leading space; an empty or all-space name
    // drops both the name and its separating space, so "   " with 42 gives the prefix followed
    // directly by "42".
    EXPECT_EQ(quillon::profileText("Mac", 7), "QuillonApp1:Mac 7");
    EXPECT_EQ(quillon::profileText(" Mac", 149), "QuillonApp1: Mac 149");
    EXPECT_EQ(quillon::profileText("", 0), "QuillonApp1:0");
    EXPECT_EQ(quillon::profileText("   ", 42), "QuillonApp1:42");
}

}  // namespace

namespace {

TEST(WindowBoundsTest, BoundsOutOfReachOfEveryScreenFallBackToTheDefaults) {
    // The two screens sit side by side, so the second one spans x from 1280 to 3200.
    const QList<QRect> screens = {QRect(0, 0, 1280, 900), QRect(1280, 0, 1920, 1080)};
    struct Case {
        QRect stored;
        bool kept;
    };
    // The kept and rejected cases bracket how much must stay within reach. At x -700, 100 px of
    // width stays on a screen and the bounds are kept. At x -790, and at 3190 on the second
    // screen, only 10 px stay and the bounds are rejected.
    for (const Case& c :
         {Case{QRect(10, 10, 1118, 646), true}, Case{QRect(300, 200, 800, 600), true},
          Case{QRect(2000, 500, 800, 600), true},  // on the second screen
          Case{QRect(-700, 100, 800, 600), true},  // partly off, title in reach
          Case{QRect(50000, 40000, 800, 600), false},
          Case{QRect(100, 890, 800, 600), false},  // title bar below the screen
          Case{QRect(-790, 100, 800, 600), false}, Case{QRect(3190, 100, 800, 600), false},
          Case{QRect(100, 100, 0, 600), false}}) {
        SCOPED_TRACE(testing::Message() << c.stored.x() << "," << c.stored.y());
        // Bounds that are kept come back exactly as stored, never clipped; any rejected bounds are
        // replaced whole by the defaults.
        EXPECT_EQ(quillon::reachableBounds(c.stored, screens),
                  c.kept ? c.stored : quillon::kDefaultWindowBounds);
    }
}

}  // namespace
