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
// meanwhile, and the rest of the program keeps working. The engine asks for an answer
// synchronously, so the wait handles events until the panel is answered; a wait ends at once when
// the view leaves its tab. A dialog that asks while its view is out of its tab, or after the user
// stopped the page's dialogs, is refused unseen (see ScriptDialogRun).
class EnginePage : public QWebEnginePage {
    Q_OBJECT

public:
    EnginePage(QWebEngineProfile* profile, WebView* host, QWebEngineView* view);

    // True while a dialog of the page waits for its answer.
    bool waiting() const { return openDialogs > 0; }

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

    WebView* host;
    QWebEngineView* view;
    ScriptDialogRun run;
    int openDialogs = 0;
};

}  // namespace quillon
