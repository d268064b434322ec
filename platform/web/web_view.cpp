/*
 * Converts stored addresses to and from URLs, decides which self-made navigations a local page may
 * make, and tracks whether a view is in a tab.
 */
#include "platform/web/web_view.h"

namespace quillon {

namespace {

// Matched case-sensitively, so "file:" goes to fromUserInput instead.
constexpr QStringView kLocalFilePrefix = u"File:";

}  // namespace

QUrl addressToUrl(const QString& address) {
    const QString trimmed = address.trimmed();
    if (trimmed.startsWith(kLocalFilePrefix)) {
        // The rest of the string is taken as the path, so "#" and "%" stay part of the name.
        return QUrl::fromLocalFile(trimmed.mid(kLocalFilePrefix.size()));
    }
    return QUrl::fromUserInput(trimmed);
}

QString urlToAddress(const QUrl& url) {
    if (url.isLocalFile()) return kLocalFilePrefix.toString() + url.toLocalFile();
    return url.toDisplayString();
}

bool pageMayRedirect(const QUrl& page, const QUrl& target) {
    if (!page.isLocalFile() || !target.isLocalFile()) return true;
    // Fragments are ignored: a.html may go to a.html#top but not to b.html.
    return target.adjusted(QUrl::RemoveFragment) == page.adjusted(QUrl::RemoveFragment);
}

bool WebView::isInTab() const { return inTab_; }

// leftTab is emitted only on a change from in a tab to out of it.
void WebView::setInTab(bool inTabNow) {
    const bool left = inTab_ && !inTabNow;
    inTab_ = inTabNow;
    if (left) emit leftTab();
}

}  // namespace quillon
