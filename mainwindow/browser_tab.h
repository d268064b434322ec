#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace quillon {

class WebView;

// One browser tab: it carries its stored address, its page name and the slot of its web view,
// and shows that view filling the tab. An untrusted tab shows a page that came from outside (a
// received mail): its view runs no script and its address never goes to the address box.
class BrowserTab : public QWidget {
    Q_OBJECT

public:
    BrowserTab(int slot, const QString& address, const QString& pageName, bool untrusted = false,
               QWidget* parent = nullptr);

    const QString TagString;  // the address as opened (completed, untrimmed)
    const QString StyleName;  // the page name current when the tab opened
    const int Tag;            // the slot of its web view
    const bool untrusted;

    void setView(WebView* view);
    WebView* view() const;
    // Takes the view out of the tab; it keeps living in its slot.
    WebView* takeView();

private:
    QPointer<WebView> content;
};

}  // namespace quillon
