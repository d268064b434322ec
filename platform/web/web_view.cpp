#include "platform/web/web_view.h"

#include <QCoreApplication>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include "platform/web/shared_context.h"

namespace quillon {

namespace {

constexpr QStringView kLocalFilePrefix = u"File:";

// One private, off-the-record profile for every view of the process, made with the first view
// so that the web engine starts only when a page is first needed. Nothing is kept on disk, so
// several copies of the program never share a profile folder.
QWebEngineProfile* sharedProfile() {
    static QWebEngineProfile* profile = new QWebEngineProfile(QCoreApplication::instance());
    return profile;
}

// The shared OpenGL context is made before the first view needs it.
QWidget* withSharedContext(QWidget* parent) {
    makeSharedContext();
    return parent;
}

}  // namespace

QUrl addressToUrl(const QString& address) {
    const QString trimmed = address.trimmed();
    if (trimmed.startsWith(kLocalFilePrefix)) {
        return QUrl::fromLocalFile(trimmed.mid(kLocalFilePrefix.size()));
    }
    return QUrl::fromUserInput(trimmed);
}

WebView::WebView(QWidget* parent) : QWebEngineView(withSharedContext(parent)) {
    setPage(new QWebEnginePage(sharedProfile(), this));
    connect(this, &QWebEngineView::loadFinished, this, &WebView::navigateComplete);
}

void WebView::navigate(const QString& address) { load(addressToUrl(address)); }

QString WebView::reportedUrl() const { return url().toString(); }

void WebView::retire(const QString& lastFile) {
    if (lastFile.isEmpty()) {
        discardContent();
        return;
    }
    const QUrl shown = addressToUrl(lastFile);
    connect(this, &QWebEngineView::loadFinished, this, [this, shown] {
        if (url() == shown) discardContent();
    });
    navigate(lastFile);
}

void WebView::discardContent() {
    disconnect(this, &QWebEngineView::loadFinished, this, nullptr);
    stop();
    // A page can be discarded only while it is hidden.
    hide();
    page()->setLifecycleState(QWebEnginePage::LifecycleState::Discarded);
}

bool WebView::isInTab() const { return inTab; }

void WebView::setInTab(bool inTabNow) {
    const bool left = inTab && !inTabNow;
    inTab = inTabNow;
    if (left) emit leftTab();
}

}  // namespace quillon
