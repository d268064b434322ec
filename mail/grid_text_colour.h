#pragma once

#include <QColor>

class QWidget;

namespace quillon::mail {

// The colour a style gives grid text suits that style's own grid background. A window that
// wears no style keeps the plain grid, and with it the plain text colour: then the result is
// invalid, which leaves the grid's own colour.
QColor gridTextColour(const QWidget* window, quint32 styleColour);

}  // namespace quillon::mail
