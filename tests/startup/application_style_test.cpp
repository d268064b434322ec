// The tool bar arrows of the application's style are read only when drawn, and are then the
// platform style's own, in either layout direction.
#include "platform/forms/application_style.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QStyleOption>

namespace quillon::testing {
namespace {

// Renders an icon at 16 by 16 so two icons compare pixel by pixel rather than by identity.
QImage drawn(const QIcon& icon) { return icon.pixmap(QSize(16, 16)).toImage(); }

// For both tool bar extension arrows in both layout directions, the style's icon must match the
// base style's in sizes and pixels, and so must a copy of it.
TEST(ApplicationStyleTest, ToolBarArrowsAreTheBaseStylesOwn) {
    ApplicationStyle style;
    QStyle* base = style.baseStyle();
    for (QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            QStyleOption option;
            option.direction = direction;
            // Each arrow is asked of the application's style and of its base style with the same
            // option.
            const QIcon deferred = style.standardIcon(which, &option);
            const QIcon own = base->standardIcon(which, &option);
            ASSERT_FALSE(own.isNull());
            EXPECT_FALSE(deferred.isNull());
            EXPECT_EQ(deferred.availableSizes(), own.availableSizes());
            EXPECT_EQ(drawn(deferred), drawn(own)) << which << " " << direction;
            EXPECT_EQ(drawn(QIcon(deferred)), drawn(own)) << "a copy draws the same";
        }
    }
    QStyleOption rightToLeft;
    rightToLeft.direction = Qt::RightToLeft;
    // The icon asked for without an option must differ from the right-to-left one.
    EXPECT_NE(drawn(style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)),
              drawn(style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &rightToLeft)))
        << "the arrow points the way the layout runs";
    EXPECT_EQ(drawn(style.standardIcon(QStyle::SP_DialogOkButton)),
              drawn(base->standardIcon(QStyle::SP_DialogOkButton)))
        << "other icons come straight from the base style";
}

}  // namespace
}  // namespace quillon::testing
