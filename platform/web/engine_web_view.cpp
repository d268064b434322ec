#include "platform/web/engine_web_view.h"

#include <QCoreApplication>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "platform/web/engine_downloads.h"
#include "platform/web/engine_page.h"
#include "platform/web/shared_context.h"

namespace quillon {

namespace {

// One private, off-the-record profile for every view of the process, made with the first view
// so that the web engine starts only when a page is first needed. Nothing is kept on disk, so
// several copies of the program never share a profile folder. A local page reads no other
// local file: a page written from outside (a mail) cannot send the user's files anywhere.
QWebEngineProfile* sharedProfile() {
    static QWebEngineProfile* profile = [] {
        auto* made = new QWebEngineProfile(QCoreApplication::instance());
        saveDownloads(made);
        made->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        return made;
    }();
    return profile;
}

EnginePage* pageOf(QWebEngineView* view) { return static_cast<EnginePage*>(view->page()); }

// The shared OpenGL context is made before the first view needs it.
QWidget* withSharedContext(QWidget* parent) {
    makeSharedContext();
    return parent;
}

}  // namespace

EngineWebView::EngineWebView(QWidget* parent)
    : WebView(withSharedContext(parent)), view_(new QWebEngineView(this)) {
    view_->setPage(new EnginePage(sharedProfile(), this, view_));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    setFocusProxy(view_);
    connect(view_, &QWebEngineView::loadFinished, this, &WebView::navigateComplete);
}

void EngineWebView::navigate(const QString& address) { view_->load(addressToUrl(address)); }

QUrl EngineWebView::url() const { return view_->url(); }

QString EngineWebView::title() const {
    const QString shown = view_->title();
    const QUrl current = url();
    // A page without a title of its own is shown under a part of its address instead.
    const QString hostAndPath = current.toDisplayString(QUrl::RemoveScheme).mid(2);
    const bool standIn = shown == hostAndPath || shown + u'/' == hostAndPath ||
                         (current.isLocalFile() && shown == current.fileName());
    return standIn ? QString() : shown;
}

void EngineWebView::back() { view_->back(); }

void EngineWebView::forward() { view_->forward(); }

void EngineWebView::stop() { view_->stop(); }

void EngineWebView::retire(const QString& lastFile) {
    // A dialog's wait runs inside the engine's call for this page: the page is left only once
    // that call has returned.
    if (pageOf(view_)->waiting()) {
        connect(
            pageOf(view_), &EnginePage::waitsEnded, this, [this, lastFile] { retire(lastFile); },
            Qt::ConnectionType(Qt::SingleShotConnection | Qt::QueuedConnection));
        return;
    }
    if (lastFile.isEmpty()) {
        discardContent();
        return;
    }
    const QUrl shown = addressToUrl(lastFile);
    connect(view_, &QWebEngineView::loadFinished, this, [this, shown] {
        if (url() == shown) discardContent();
    });
    navigate(lastFile);
}

void EngineWebView::discardContent() {
    disconnect(view_, &QWebEngineView::loadFinished, this, nullptr);
    view_->stop();
    // A page can be discarded only while it is hidden.
    hide();
    view_->page()->setLifecycleState(QWebEnginePage::LifecycleState::Discarded);
}

void EngineWebView::makeUntrusted() {
    QWebEngineSettings* settings = view_->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
}

QWebEngineView* engineViewOf(WebView* view) {
    auto* made = qobject_cast<EngineWebView*>(view);
    return made ? made->engineView() : nullptr;
}

}  // namespace quillon
