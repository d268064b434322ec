/*
 * Draws the two eye pictures for the password mask button and paints the chosen one centred in a
 * fixed 27x27 button, with a dotted frame when it has keyboard focus. Both pictures are drawn
 * once, on first use, and kept as statics. showPicture only records the index and the accessible
 * name, so a caller must call update() to repaint.
 */
#include "passwords/mask_picture.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Both lids run from the left point (0.08s, 0.5s) to the right point and back. The open eye bulges
// to 0.05s and 0.95s; the closed eye only to 0.3s and 0.7s. The outline pen is s/14 wide, with a
// floor of 1 pixel.
QPixmap drawEye(int size, bool open) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    QPainterPath lids;
    lids.moveTo(s * 0.08, s * 0.5);
    lids.quadTo(s * 0.5, open ? s * 0.05 : s * 0.3, s * 0.92, s * 0.5);
    lids.quadTo(s * 0.5, open ? s * 0.95 : s * 0.7, s * 0.08, s * 0.5);
    painter.setPen(QPen(QColor(0x33, 0x33, 0x33), qMax(1.0, s / 14)));
    painter.setBrush(Qt::white);
    painter.drawPath(lids);
    if (open) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x2A, 0x6F, 0xD6));
        painter.drawEllipse(QPointF(s / 2, s / 2), s * 0.18, s * 0.18);
        painter.setBrush(Qt::black);
        painter.drawEllipse(QPointF(s / 2, s / 2), s * 0.08, s * 0.08);
    } else {
        // The slash is at least 1.5 pixels wide, so it reads at 16 pixels, where s/10 is 1.6.
        painter.setPen(QPen(QColor(0xC0, 0x20, 0x20), qMax(1.5, s / 10)));
        painter.drawLine(QPointF(s * 0.15, s * 0.85), QPointF(s * 0.85, s * 0.15));
    }
    return pixmap;
}

}  // namespace

MaskPicture::MaskPicture(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(sizeHint());
    showPicture(0);
}

QPixmap MaskPicture::picture(int index) {
    static const QPixmap masked = drawEye(16, false);
    static const QPixmap inClear = drawEye(25, true);
    // Any index other than 0 gives the open eye.
    return index == 0 ? masked : inClear;
}

void MaskPicture::showPicture(int index) {
    pictureIndex_ = index;
    setAccessibleName(index == 0 ? "Show password" : "Hide password");
}

int MaskPicture::shownPicture() const { return pictureIndex_; }

QSize MaskPicture::sizeHint() const { return {27, 27}; }

void MaskPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPixmap shown = picture(pictureIndex_);
    // Centres the picture; for example, the 16-pixel picture in the 27-pixel button starts at
    // (27-16)/2 = 5.
    painter.drawPixmap((width() - shown.width()) / 2, (height() - shown.height()) / 2, shown);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
