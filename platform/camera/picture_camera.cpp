#include "platform/camera/picture_camera.h"

#include <QTimer>

namespace quillon {

namespace {

// A real camera needs a moment before its first frame and then sends them steadily.
constexpr int kFirstFrameMs = 30;
constexpr int kFrameIntervalMs = 200;

}  // namespace

PictureCamera::PictureCamera(QImage frame, QObject* parent)
    : CameraSource(parent), picture_(std::move(frame)) {}

void PictureCamera::start() {
    if (timer_ || picture_.isNull()) return;
    timer_ = new QTimer(this);
    timer_->setInterval(kFrameIntervalMs);
    connect(timer_, &QTimer::timeout, this, [this] { deliver(); });
    QTimer::singleShot(kFirstFrameMs, this, [this] {
        deliver();
        timer_->start();
    });
}

void PictureCamera::deliver() {
    delivered_ = true;
    emit frameReady();
}

QImage PictureCamera::latestFrame() const { return delivered_ ? picture_ : QImage(); }

}  // namespace quillon
