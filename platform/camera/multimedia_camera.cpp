#include "platform/camera/multimedia_camera.h"

#include <QCamera>
#include <QDebug>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

namespace quillon {

MultimediaCamera* MultimediaCamera::openDefault(QObject* parent) {
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    return device.isNull() ? nullptr : new MultimediaCamera(device, parent);
}

MultimediaCamera::MultimediaCamera(const QCameraDevice& device, QObject* parent)
    : CameraSource(parent),
      camera_(new QCamera(device, this)),
      session_(new QMediaCaptureSession(this)),
      sink_(new QVideoSink(this)) {
    session_->setCamera(camera_);
    session_->setVideoSink(sink_);
    // The sink may signal from the capture thread: the connection carries it to ours.
    connect(sink_, &QVideoSink::videoFrameChanged, this, [this] {
        arrived_ = true;
        emit frameReady();
    });
    // A camera that fails simply delivers no frames; the user is told by the missing pictures.
    connect(camera_, &QCamera::errorOccurred, this,
            [](QCamera::Error, const QString& text) { qWarning().noquote() << "Camera:" << text; });
}

MultimediaCamera::~MultimediaCamera() { camera_->stop(); }

void MultimediaCamera::start() {
    if (started_) return;
    started_ = true;
    camera_->start();
}

QImage MultimediaCamera::latestFrame() const {
    return arrived_ ? sink_->videoFrame().toImage() : QImage();
}

}  // namespace quillon
