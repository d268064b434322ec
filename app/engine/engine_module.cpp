// The module behind engine(): the web views, the camera and the windows that need the mail and
// page-source clients.

#include "help/source_window.h"
#include "mail/engine/mail_window.h"
#include "platform/camera/multimedia_camera.h"
#include "platform/engine/engine.h"
#include "platform/web/engine_web_view.h"

namespace quillon {

namespace {

// The one engine given out by quillonEngine(); the windows it makes have no parent, so the caller
// owns them, as Application does through its window list.
class ModuleEngine : public Engine {
public:
    WebView* newWebView(QWidget* parent) override { return new EngineWebView(parent); }
    CameraSource* openDefaultCamera(QObject* parent) override {
        return MultimediaCamera::openDefault(parent);
    }
    AbstractSourceWindow* newPageSourceWindow(SettingsStore& settings) override {
        auto* window = new SourceWindow;
        // The settings are handed over before the window is returned, so no caller sees the window
        // without them.
        window->setSettingsStore(settings);
        return window;
    }
    mail::MailWindowInterface* newMailWindow(mail::MailAccounts& accounts,
                                             SettingsStore& settings) override {
        auto* window = new MailWindow(accounts);
        window->setSettingsStore(settings);
        return window;
    }
};

}  // namespace

}  // namespace quillon

// C linkage and default visibility let the loaded module be searched for this unmangled name; the
// function-local static builds one engine on the first call.
extern "C" [[gnu::visibility("default")]] quillon::Engine* quillonEngine() {
    static quillon::ModuleEngine engine;
    return &engine;
}
