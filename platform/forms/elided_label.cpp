/*
 * Paints the text cut to the width the label gets, ending in an ellipsis. The size hints report
 * zero width, so a layout never grows to fit the text.
 */
#include "platform/forms/elided_label.h"

#include <QPainter>
#include <QStyle>

namespace quillon::forms {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize ElidedLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

QSize ElidedLabel::sizeHint() const { return {0, QLabel::sizeHint().height()}; }

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Takes the margin off every side; for example, a 100-pixel-wide contents rect with margin 2
    // leaves 96 pixels for the text.
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(&painter, area,
                          int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), shown, foregroundRole());
}

}  // namespace quillon::forms
