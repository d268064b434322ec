// The two small pictures of the left panel's trees and of the site buttons, drawn once.
#include "mainwindow/quillon1.h"

#include <QPainter>
#include <QRadialGradient>

QPixmap TQuillon1::ballPicture() {
    static const QPixmap picture = [] {
        QPixmap pixmap(32, 32);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        QRadialGradient shine(QPointF(12, 11), 18);
        shine.setColorAt(0, QColor(0xE6, 0xC8, 0xFF));
        shine.setColorAt(0.45, QColor(0x8E, 0x3F, 0xD1));
        shine.setColorAt(1, QColor(0x4B, 0x12, 0x80));
        painter.setBrush(shine);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(2, 2, 28, 28));
        return pixmap;
    }();
    return picture;
}

QPixmap TQuillon1::calendarPicture() {
    static const QPixmap picture = [] {
        QPixmap pixmap(32, 32);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0x55, 0x55, 0x55), 1.5));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(3, 5, 26, 24), 3, 3);
        painter.setBrush(QColor(0xD0, 0x30, 0x30));
        painter.drawRect(QRectF(3, 5, 26, 7));
        painter.setPen(QPen(QColor(0x88, 0x88, 0x88), 1));
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 4; ++col) {
                painter.drawPoint(QPointF(8 + col * 5.5, 17 + row * 4));
            }
        }
        return pixmap;
    }();
    return picture;
}
