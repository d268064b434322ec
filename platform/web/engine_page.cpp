/*
 * Shows the web engine's script dialogs as ScriptDialogPanel over the page's own view, and holds
 * back some main-frame redirects. ask is the one path for alert, confirm and prompt. It refuses
 * dialogs after the tab closed or when run_ says so, disables the view, and waits for the panel.
 * When the last of any nested waits ends, it enables the view again and emits waitsEnded. The
 * owner's leftTab signal sets closed_ for good and also abandons any panel waiting at that moment.
 */
#include "platform/web/engine_page.h"

#include <QCoreApplication>
#include <QWebEngineView>

#include "platform/web/web_view.h"

namespace quillon {

namespace {

// The engine asks its question before leaving a page as a confirm with this text of its own.
bool isLeavingQuestion(const QString& message) {
    // The engine's text is compared after translation, so the match holds in the program's
    // language.
    return message == QCoreApplication::translate("QWebEnginePage",
                                                  "Are you sure you want to leave this page? "
                                                  "Changes that you made may not be saved.");
}

QString askerText(const QUrl& origin) {
    // Local files and addresses without a host show no asker.
    return origin.isLocalFile() || origin.host().isEmpty() ? QString() : origin.toDisplayString();
}

}  // namespace

EnginePage::EnginePage(QWebEngineProfile* profile, WebView* owner, QWebEngineView* shownIn)
    : QWebEnginePage(profile, shownIn), host_(owner), view_(shownIn) {
    connect(owner, &WebView::leftTab, this, [this] { closed_ = true; });
}

void EnginePage::javaScriptAlert(const QUrl& securityOrigin, const QString& msg) {
    ask(ScriptDialogPanel::Kind::Alert, securityOrigin, msg, QString());
}

bool EnginePage::javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) {
    // A closed tab's page is leaving: its question never holds the leaving up.
    if (closed_) return isLeavingQuestion(msg);
    // A confirm is true only when the panel returned a value, that is, when it was answered OK.
    return ask(ScriptDialogPanel::Kind::Confirm, securityOrigin, msg, QString()).has_value();
}

bool EnginePage::javaScriptPrompt(const QUrl& securityOrigin, const QString& msg,
                                  const QString& defaultValue, QString* result) {
    const std::optional<QString> entered =
        ask(ScriptDialogPanel::Kind::Prompt, securityOrigin, msg, defaultValue);
    // The result is written only on OK; on cancel it stays as the engine passed it.
    if (entered) *result = *entered;
    return entered.has_value();
}

bool EnginePage::acceptNavigationRequest(const QUrl& target, NavigationType type,
                                         bool isMainFrame) {
    // Only main-frame redirects are checked, against the page's current address. Every other
    // navigation goes to the base class.
    if (isMainFrame && type == NavigationTypeRedirect && !pageMayRedirect(url(), target)) {
        return false;
    }
    return QWebEnginePage::acceptNavigationRequest(target, type, isMainFrame);
}

std::optional<QString> EnginePage::ask(ScriptDialogPanel::Kind kind, const QUrl& origin,
                                       const QString& message, const QString& defaultText) {
    // A refused dialog gives nothing, so confirm and prompt read it as cancelled.
    if (closed_) return std::nullopt;
    const ScriptDialogRun::Verdict verdict = run_.next(origin);
    if (verdict == ScriptDialogRun::Verdict::Refuse) return std::nullopt;

    if (!host_->isVisible()) emit host_->dialogWaitsHidden();
    ScriptDialogPanel panel(kind, askerText(origin), message, defaultText,
                            verdict == ScriptDialogRun::Verdict::ShowWithStop, host_);
    const QMetaObject::Connection tabClosed =
        connect(host_, &WebView::leftTab, &panel, &ScriptDialogPanel::abandon);
    // Waits nest, because a second dialog can arrive while the first wait handles events. Example:
    // two open gives 2; the inner end leaves 1 and the view stays disabled; the outer end reaches
    // 0, enables it and emits.
    ++openDialogs_;
    view_->setEnabled(false);
    const bool ok = panel.waitForAnswer();
    disconnect(tabClosed);
    if (--openDialogs_ == 0) {
        view_->setEnabled(true);
        emit waitsEnded();
    }
    // A stop choice counts even when the dialog itself was cancelled.
    if (panel.stopChosen()) run_.stop();
    if (!ok) return std::nullopt;
    return panel.text();
}

}  // namespace quillon
