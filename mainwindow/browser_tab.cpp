#include "mainwindow/browser_tab.h"

#include <QVBoxLayout>

#include "platform/web/web_view.h"

namespace quillon {

BrowserTab::BrowserTab(int slot, const QString& address, const QString& pageName, bool fromOutside,
                       QWidget* parent)
    : QWidget(parent),
      TagString(address),
      Tag(slot),
      untrusted(fromOutside),
      shownAddress(address.trimmed()),
      shownName(pageName.isEmpty() ? shownAddress : pageName) {
    setObjectName(QStringLiteral("TabItem%1").arg(slot));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 0, 3, 0);
}

void BrowserTab::showPage(const QString& address, const QString& title) {
    shownAddress = address;
    shownName = title.trimmed().isEmpty() ? address : title;
}

void BrowserTab::setView(WebView* view) {
    content = view;
    layout()->addWidget(view);
    view->setInTab(true);
}

WebView* BrowserTab::view() const { return content; }

WebView* BrowserTab::takeView() {
    WebView* view = content;
    content = nullptr;
    if (view) {
        layout()->removeWidget(view);
        view->setInTab(false);
    }
    return view;
}

}  // namespace quillon
