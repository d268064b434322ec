#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

namespace quillon {

// The address as the program stores it, made into the URL a view loads: "File:" + path is a
// local file (names with blanks, "#" or "%" included), anything else is a web address.
QUrl addressToUrl(const QString& address);
// The other way: the address a loaded URL is stored and shown under ("File:" + path for a local
// file, the readable form of a web address, without a password).
QString urlToAddress(const QUrl& url);

// Whether a page at `page` may send its tab to `target` by itself (a refresh, a redirect, or
// script while it loads), without a click: a local page may load no other local file, so that
// a file written from outside (a mail) cannot show the user's files on being opened. (Remote
// addresses are out of a local page's reach anyway: local pages load nothing remote.)
bool pageMayRedirect(const QUrl& page, const QUrl& target);

// The web view of one browser tab (or of a window of its own, such as help). Made by the
// engine (engine().newWebView), which draws the pages.
class WebView : public QWidget {
    Q_OBJECT

public:
    // Loads an address as stored (see addressToUrl); surrounding blanks are ignored.
    virtual void navigate(const QString& address) = 0;
    // The URL the view reports for its current page.
    virtual QUrl url() const = 0;
    QString reportedUrl() const { return url().toString(); }
    // The title of the current page; empty when it has none.
    virtual QString title() const = 0;
    virtual void back() = 0;
    virtual void forward() = 0;
    virtual void stop() = 0;

    // From the next load on, the view runs no script and its page reads nothing else, local or
    // remote: for pages that came from outside, such as a received mail.
    virtual void makeUntrusted() = 0;

    // Leaves the view idle for good, once it was taken out of its tab: it loads the local file
    // given (when not empty), then drops its page's content, so that none of the page's scripts,
    // timers or requests run any more and its memory is given back.
    virtual void retire(const QString& lastFile) = 0;

    // False once the view was taken out of its browser tab (Close) or its tab was released.
    bool isInTab() const;
    void setInTab(bool inTab);

signals:
    // A load finished; ok is false when it failed.
    void navigateComplete(bool ok);
    // The view left its browser tab: the tab was closed or released.
    void leftTab();
    // A dialog of the page is about to wait for the user while the view is hidden; every page
    // pauses until it is answered, so the view's tab should be shown.
    void dialogWaitsHidden();

protected:
    using QWidget::QWidget;

private:
    bool inTab_ = false;
};

}  // namespace quillon
