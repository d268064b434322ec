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
      camera(new QCamera(device, this)),
      session(new QMediaCaptureSession(this)),
      sink(new QVideoSink(this)) {
    session->setCamera(camera);
    session->setVideoSink(sink);
    // The sink may signal from the capture thread: the connection carries it to ours.
    connect(sink, &QVideoSink::videoFrameChanged, this, [this] {
        arrived = true;
        emit frameReady();
    });
    // A camera that fails simply delivers no frames; the user is told by the missing pictures.
    connect(camera, &QCamera::errorOccurred, this,
            [](QCamera::Error, const QString& text) { qWarning().noquote() << "Camera:" << text; });
}

MultimediaCamera::~MultimediaCamera() { camera->stop(); }

void MultimediaCamera::start() {
    if (started) return;
    started = true;
    camera->start();
}

QImage MultimediaCamera::latestFrame() const {
    return arrived ? sink->videoFrame().toImage() : QImage();
}

}  // namespace quillon
