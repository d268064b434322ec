#include "mainwindow/grid_color.h"
#include "mainwindow/profile_text.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

TEST(GridColorTest, EachStylePositionGivesItsColour) {
    struct Case {
        int position;
        quint32 colour;
    };
    const quint32 previous = 0x12345678;
    for (const Case& c : {Case{-1, 0xFFFFFFFF}, Case{0, 0xFFFFFFFF}, Case{4, 0xFFFFFFFF},
                          Case{5, 0xFF0000FF}, Case{7, 0xFF0000FF}, Case{8, 0xFFFFA500},
                          Case{9, 0xFF000000}, Case{11, 0xFF000000}, Case{12, 0xFF000080},
                          Case{14, 0xFF000080}, Case{15, 0xFFF0FBFF}, Case{16, 0xFF8A2BE2},
                          Case{17, previous}, Case{30, previous}}) {
        EXPECT_EQ(quillon::gridColorForStyle(c.position, previous), c.colour)
            << "position " << c.position;
    }
}

TEST(ProfileTextTest, UserNameIsUsedAsStoredWhenNotBlank) {
    EXPECT_EQ(quillon::profileText("Mac", 7), "QuillonApp1:Mac 7");
    EXPECT_EQ(quillon::profileText(" Mac", 149), "QuillonApp1: Mac 149");
    EXPECT_EQ(quillon::profileText("", 0), "QuillonApp1:0");
    EXPECT_EQ(quillon::profileText("   ", 42), "QuillonApp1:42");
}

}  // namespace
