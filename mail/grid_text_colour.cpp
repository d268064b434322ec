#include "mail/grid_text_colour.h"

#include <QApplication>
#include <QWidget>

namespace quillon::mail {

QColor gridTextColour(const QWidget* window, quint32 styleColour) {
    const bool styled = !window->styleSheet().isEmpty() || !qApp->styleSheet().isEmpty();
    // A colour of 0 is "no colour chosen yet", not transparent text.
    if (!styled || styleColour == 0) return {};
    return QColor::fromRgba(styleColour);
}

}  // namespace quillon::mail
