// The module behind engine(): the web views, the camera and the windows that need the mail and
// page-source clients.

#include "help/source_window.h"
#include "mail/engine/mail_window.h"
#include "platform/camera/multimedia_camera.h"
#include "platform/engine/engine.h"
#include "platform/web/engine_web_view.h"

namespace quillon {

namespace {

class ModuleEngine : public Engine {
public:
    WebView* newWebView(QWidget* parent) override { return new EngineWebView(parent); }
    CameraSource* openDefaultCamera(QObject* parent) override {
        return MultimediaCamera::openDefault(parent);
    }
    AbstractSourceWindow* newPageSourceWindow() override { return new SourceWindow; }
    mail::MailWindowInterface* newMailWindow(mail::MailAccounts& accounts) override {
        return new MailWindow(accounts);
    }
};

}  // namespace

}  // namespace quillon

extern "C" [[gnu::visibility("default")]] quillon::Engine* quillonEngine() {
    static quillon::ModuleEngine engine;
    return &engine;
}
