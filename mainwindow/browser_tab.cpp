/*
 * A tab widget that keeps the address it was opened with, the page it last showed and a guarded
 * pointer to the web view laid out in it. setView() places a view, and takeView() detaches it from
 * the layout without deleting it.
 */
#include "mainwindow/browser_tab.h"

#include <QVBoxLayout>

#include "platform/web/web_view.h"

namespace quillon {

BrowserTab::BrowserTab(int viewSlot, const QString& address, const QString& pageName,
                       bool fromOutside, QWidget* parent)
    : QWidget(parent),
      openedAddress(address),
      slot(viewSlot),
      untrusted(fromOutside),
      shownAddress_(address.trimmed()),
      shownName_(pageName.isEmpty() ? shownAddress_ : pageName) {
    setObjectName(QStringLiteral("TabItem%1").arg(viewSlot));
    auto* layout = new QVBoxLayout(this);
    // Zero top and bottom margins let the view fill the tab's height.
    layout->setContentsMargins(3, 0, 3, 0);
}

void BrowserTab::showPage(const QString& address, const QString& title) {
    shownAddress_ = address;
    // A blank or whitespace-only title falls back on the address.
    shownName_ = title.trimmed().isEmpty() ? address : title;
}

void BrowserTab::setView(WebView* view) {
    content_ = view;
    layout()->addWidget(view);
    view->setInTab(true);
}

WebView* BrowserTab::view() const { return content_; }

WebView* BrowserTab::takeView() {
    WebView* view = content_;
    content_ = nullptr;
    if (view) {
        layout()->removeWidget(view);
        // The view is told it has left a tab before it is handed back.
        view->setInTab(false);
    }
    return view;
}

}  // namespace quillon
