#pragma once

#include <QWebEnginePage>
#include <optional>

#include "platform/web/script_dialog_panel.h"
#include "platform/web/script_dialog_run.h"

class QWebEngineView;

namespace quillon {

class WebView;

// The page of every view. A local page does not send its tab elsewhere by itself (see
// pageMayRedirect). Its script dialogs (alert, confirm, prompt, and the question before leaving
// a page) hold only its own view: each shows as a panel over the view, which takes no input
// meanwhile, and the program's windows and buttons keep working. The engine asks for an answer
// synchronously and runs none of its own work until it has one (other pages pause and resume
// after), so the wait handles the program's events until the panel is answered; it ends at
// once when the view leaves its browser tab, and the view is retired only once the engine's
// call has returned. A dialog that asks once its view left its tab, or after the user stopped
// the page's dialogs, is refused unseen (see ScriptDialogRun).
class EnginePage : public QWebEnginePage {
    Q_OBJECT

public:
    EnginePage(QWebEngineProfile* profile, WebView* host, QWebEngineView* view);

    // True while a dialog of the page waits for its answer.
    bool waiting() const { return openDialogs_ > 0; }

signals:
    // The last waiting dialog was answered; the engine's call is about to return.
    void waitsEnded();

protected:
    void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg,
                          const QString& defaultValue, QString* result) override;
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    // The text entered (empty but present for OK on alert and confirm), or nothing when
    // cancelled or refused.
    std::optional<QString> ask(ScriptDialogPanel::Kind kind, const QUrl& origin,
                               const QString& message, const QString& defaultText);

    WebView* host_;
    QWebEngineView* view_;
    ScriptDialogRun run_;
    int openDialogs_ = 0;
    bool closed_ = false;  // the view left its tab, for good
};

}  // namespace quillon
