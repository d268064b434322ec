// The small pictures of the left panel's trees, the site buttons and the tile menu, drawn once.
#include <QPainter>
#include <QRadialGradient>

#include "mainwindow/main_window.h"

// The picture is built by the lambda on the first call only and kept in a function-local static,
// so later calls return the same pixmap. The gradient's centre at (12, 11) lies up and left of the
// pixmap's centre (16, 16), which puts the light part of the ball at its upper left.
QPixmap MainWindow::ballPicture() {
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
        // A 28-wide circle inset 2 pixels from every edge of the 32 by 32 pixmap.
        painter.drawEllipse(QRectF(2, 2, 28, 28));
        return pixmap;
    }();
    return picture;
}

QPixmap MainWindow::calendarPicture() {
    static const QPixmap picture = [] {
        QPixmap pixmap(32, 32);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0x55, 0x55, 0x55), 1.5));
        painter.setBrush(Qt::white);
        // The page is 26 by 24 at (3, 5). The 7-high band drawn over its top edge, with the same
        // left, top and width, forms the header strip.
        painter.drawRoundedRect(QRectF(3, 5, 26, 24), 3, 3);
        painter.setBrush(QColor(0xD0, 0x30, 0x30));
        painter.drawRect(QRectF(3, 5, 26, 7));
        painter.setPen(QPen(QColor(0x88, 0x88, 0x88), 1));
        // A grid of 3 rows by 4 columns of dots: x runs 8, 13.5, 19, 24.5 and y runs 17, 21, 25,
        // all below the 7-high band that ends at y = 12.
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 4; ++col) {
                painter.drawPoint(QPointF(8 + col * 5.5, 17 + row * 4));
            }
        }
        return pixmap;
    }();
    return picture;
}

QPixmap MainWindow::renamePicture() {
    static const QPixmap picture = [] {
        QPixmap pixmap(32, 32);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // A pencil lying from the lower left to the upper right.
        painter.translate(16, 16);
        // After moving to the centre and turning, the pencil is drawn along the local x axis. The
        // body spans x from -9 to 9, the end cap from 9 to 13, and the point narrows to x = -15,
        // which ends up at the lower left.
        painter.rotate(-45);
        painter.setPen(QPen(QColor(0x5A, 0x3A, 0x10), 1.2));
        painter.setBrush(QColor(0xF2, 0xB6, 0x2E));
        painter.drawRect(QRectF(-9, -4, 18, 8));
        painter.setBrush(QColor(0xE8, 0x8E, 0xA0));
        painter.drawRect(QRectF(9, -4, 4, 8));
        painter.setBrush(QColor(0xF5, 0xDE, 0xB3));
        painter.drawPolygon(QPolygonF({QPointF(-9, -4), QPointF(-15, 0), QPointF(-9, 4)}));
        return pixmap;
    }();
    return picture;
}

QPixmap MainWindow::deletePicture() {
    static const QPixmap picture = [] {
        QPixmap pixmap(32, 32);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // The pen is 5 wide with round caps. The two diagonals of the square from (8, 8) to (24,
        // 24) form the cross.
        painter.setPen(QPen(QColor(0xC6, 0x28, 0x28), 5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(8, 8), QPointF(24, 24));
        painter.drawLine(QPointF(24, 8), QPointF(8, 24));
        return pixmap;
    }();
    return picture;
}
