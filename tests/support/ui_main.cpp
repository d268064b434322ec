#include "app/guarded_application.h"

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS")) {
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox");
    }
    qputenv("QUILLON_LINK_LOOPBACK", "1");
    // No test depends on the machine's cameras; the thumbnail tests bring their own picture.
    if (qEnvironmentVariableIsEmpty("QUILLON_CAMERA_IMAGE"))
        qputenv("QUILLON_CAMERA_IMAGE", "none");
    // Started by hand, a test program still keeps its device-link ports to itself.
    if (qEnvironmentVariableIsEmpty("QUILLON_LINK_PORTS")) {
        const int first = 44000 + int(QCoreApplication::applicationPid() % 200) * 10;
        qputenv("QUILLON_LINK_PORTS", QString("%1-%2").arg(first).arg(first + 9).toUtf8());
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    quillon::GuardedApplication app(argc, argv);
    quillon::prepareApplication();
    app.setQuitOnLastWindowClosed(false);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
