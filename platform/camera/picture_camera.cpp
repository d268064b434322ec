#include "platform/camera/picture_camera.h"

#include <QTimer>

namespace quillon {

namespace {

// A real camera needs a moment before its first frame and then sends them steadily.
constexpr int kFirstFrameMs = 30;
constexpr int kFrameIntervalMs = 200;

}  // namespace

PictureCamera::PictureCamera(QImage frame, QObject* parent)
    : CameraSource(parent), picture(std::move(frame)) {}

void PictureCamera::start() {
    if (timer || picture.isNull()) return;
    timer = new QTimer(this);
    timer->setInterval(kFrameIntervalMs);
    connect(timer, &QTimer::timeout, this, [this] { deliver(); });
    QTimer::singleShot(kFirstFrameMs, this, [this] {
        deliver();
        timer->start();
    });
}

void PictureCamera::deliver() {
    delivered = true;
    emit frameReady();
}

QImage PictureCamera::latestFrame() const { return delivered ? picture : QImage(); }

}  // namespace quillon
