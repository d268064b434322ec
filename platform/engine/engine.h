#pragma once

#include <QString>

class AbstractSourceWindow;
class QObject;
class QWidget;

namespace quillon {

class CameraSource;
class SettingsStore;
class WebView;
namespace mail {
class MailAccounts;
class MailWindowInterface;
}  // namespace mail

// What the program needs of the web engine, the camera and the mail and page-source clients.
// Those pieces and the libraries under them (tens of milliseconds to load) live in a module of
// their own, loaded the first time one of them is asked for: the main window shows without it.
class Engine {
public:
    virtual ~Engine() = default;

    virtual WebView* newWebView(QWidget* parent) = 0;
    // The machine's default video camera; nullptr without one.
    virtual CameraSource* openDefaultCamera(QObject* parent) = 0;

    // The page-source window and the mail window, each made once, wearing the style of
    // `settings`.
    virtual AbstractSourceWindow* newPageSourceWindow(SettingsStore& settings) = 0;
    virtual mail::MailWindowInterface* newMailWindow(mail::MailAccounts& accounts,
                                                     SettingsStore& settings) = 0;
};

// The engine, loaded on the first call. A missing or broken module ends the program with the
// loader's message (on standard error and in a box): nothing can be shown without it.
Engine& engine();

}  // namespace quillon
