#pragma once

#include <QProxyStyle>

namespace quillon {

// The platform's own style, except that the arrow a tool bar shows when its buttons do not fit
// is read from its image only when it is first drawn. Every tool bar asks for that icon as it is
// made, and the first image read loads Qt's image-format plugins: about a millisecond before the
// main window can show, for a button that seldom shows at all.
class ApplicationStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace quillon
