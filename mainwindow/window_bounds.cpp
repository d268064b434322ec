#include "mainwindow/window_bounds.h"

#include <QGuiApplication>
#include <QScreen>

namespace quillon {

namespace {

// Enough of the title bar to grab the window with the mouse.
constexpr int kGrabWidth = 40;
constexpr int kGrabHeight = 20;

}  // namespace

QRect reachableBounds(const QRect& stored, const QList<QRect>& screens) {
    if (stored.width() <= 0 || stored.height() <= 0) return kDefaultWindowBounds;
    const QRect titleStrip(stored.left(), stored.top(), stored.width(), kGrabHeight);
    for (const QRect& screen : screens) {
        const QRect shared = titleStrip.intersected(screen);
        if (shared.width() >= kGrabWidth && shared.height() >= kGrabHeight) return stored;
    }
    return kDefaultWindowBounds;
}

QRect reachableBounds(const QRect& stored) {
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) screens << screen->geometry();
    // Without any screen there is nothing to measure against.
    if (screens.isEmpty()) return stored;
    return reachableBounds(stored, screens);
}

}  // namespace quillon
