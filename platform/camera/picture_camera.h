#pragma once

#include "platform/camera/camera_source.h"

class QTimer;

namespace quillon {

// A camera whose every frame is one picture: stands in for a real camera in tests and on
// machines without one.
class PictureCamera : public CameraSource {
    Q_OBJECT

public:
    PictureCamera(QImage frame, QObject* parent);

    void start() override;
    QImage latestFrame() const override;

private:
    void deliver();

    QImage picture_;
    QTimer* timer_ = nullptr;
    bool delivered_ = false;
};

}  // namespace quillon
