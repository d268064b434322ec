#pragma once

#include "platform/web/web_view.h"

class QWebEngineView;

namespace quillon {

// The web engine's view behind a WebView: a QWebEngineView filling it, with a page of the one
// off-the-record profile every view of the process shares. A local page reads no other local
// file; the page's script dialogs show inside the view (see EnginePage).
class EngineWebView : public WebView {
    Q_OBJECT

public:
    explicit EngineWebView(QWidget* parent = nullptr);

    void navigate(const QString& address) override;
    QUrl url() const override;
    QString title() const override;
    void back() override;
    void forward() override;
    void stop() override;
    void retire(const QString& lastFile) override;
    void makeUntrusted() override;

    QWebEngineView* engineView() const { return view_; }

private:
    void discardContent();

    QWebEngineView* view_;
};

// The engine's view inside a WebView the engine made.
QWebEngineView* engineViewOf(WebView* view);

}  // namespace quillon
