/*
 * Chooses the camera: QUILLON_CAMERA_IMAGE overrides the machine's devices, and only otherwise is
 * the engine module asked for its default input.
 */
#include "platform/camera/camera_source.h"

#include "platform/camera/picture_camera.h"
#include "platform/engine/engine.h"

namespace quillon {

CameraSource* CameraSource::openDefault(QObject* parent) {
    const QString standIn = qEnvironmentVariable("QUILLON_CAMERA_IMAGE");
    if (standIn == QLatin1String("none")) return nullptr;
    if (!standIn.isEmpty()) return new PictureCamera(QImage(standIn), parent);
    return engine().openDefaultCamera(parent);
}

}  // namespace quillon
