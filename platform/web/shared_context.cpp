#include "platform/web/shared_context.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOpenGLContext>

QT_BEGIN_NAMESPACE
// Qt's own setter of the shared context, as the web engine itself declares it.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace quillon {

namespace {

QOpenGLContext* standIn = nullptr;
bool made = false;

// Before the platform goes with the application object.
void releaseStandIn() {
    if (QOpenGLContext::globalShareContext() == standIn) qt_gl_set_global_share_context(nullptr);
    delete standIn;
    standIn = nullptr;
}

}  // namespace

void deferSharedContext() {
    if (standIn || QCoreApplication::instance()) return;
    standIn = new QOpenGLContext;
    qt_gl_set_global_share_context(standIn);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qAddPostRoutine(releaseStandIn);
}

void makeSharedContext() {
    if (!standIn || made) return;
    made = true;
    standIn->setScreen(QGuiApplication::primaryScreen());
    standIn->setFormat(QSurfaceFormat::defaultFormat());
    standIn->create();
}

}  // namespace quillon
