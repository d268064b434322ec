#pragma once

#include <QImage>
#include <QObject>

namespace quillon {

// The default video camera of the machine, as the main window's thumbnails use it.
//
// openDefault() finds the default video input; without one it returns nullptr and nothing
// else happens. A source starts capturing on start() and keeps capturing until it is
// destroyed. frameReady() is emitted on the UI thread for every frame that arrives;
// latestFrame() gives the newest one at its full capture size.
//
// QUILLON_CAMERA_IMAGE replaces the machine's devices: "none" means no camera exists, any other
// value is the path of a picture that a stand-in camera delivers as its frames, shortly after
// start and then periodically. A picture that cannot be read makes a camera that delivers
// nothing.
class CameraSource : public QObject {
    Q_OBJECT

public:
    static CameraSource* openDefault(QObject* parent);

    // Starts capturing; does nothing once started.
    virtual void start() = 0;
    // Null until the first frame has arrived, or when the frame cannot be turned into a picture.
    virtual QImage latestFrame() const = 0;

signals:
    void frameReady();

protected:
    using QObject::QObject;
};

}  // namespace quillon
