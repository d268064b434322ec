#pragma once

#include <QCameraDevice>

#include "platform/camera/camera_source.h"

class QCamera;
class QMediaCaptureSession;
class QVideoSink;

namespace quillon {

// The default video input through Qt Multimedia. Frames are turned into pictures only when
// asked for, so that capturing costs the UI thread next to nothing.
class MultimediaCamera : public CameraSource {
    Q_OBJECT

public:
    // nullptr when the machine has no video input.
    static MultimediaCamera* openDefault(QObject* parent);
    ~MultimediaCamera() override;

    void start() override;
    QImage latestFrame() const override;

private:
    MultimediaCamera(const QCameraDevice& device, QObject* parent);

    QCamera* camera_ = nullptr;
    QMediaCaptureSession* session_ = nullptr;
    QVideoSink* sink_ = nullptr;
    bool started_ = false;
    bool arrived_ = false;
};

}  // namespace quillon
