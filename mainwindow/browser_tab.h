#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace quillon {

class WebView;

// One browser tab: it carries its stored address, the page its view shows and the slot of its
// web view, and shows that view filling the tab. An untrusted tab shows a page that came from
// outside (a received mail): its view runs no script and its address never goes to the address
// box.
class BrowserTab : public QWidget {
    Q_OBJECT

public:
    // Until its first load completes the tab's page is the address trimmed, named pageName
    // (the address when empty).
    BrowserTab(int viewSlot, const QString& address, const QString& pageName,
               bool untrusted = false, QWidget* parent = nullptr);

    const QString openedAddress;  // the address as opened (completed, untrimmed)
    const int slot;               // the slot of its web view
    const bool untrusted;

    // The page the view last finished loading: its address and its name.
    QString pageAddress() const { return shownAddress_; }
    QString pageName() const { return shownName_; }
    // A load completed: the name is the page's title, or its address when it has none.
    void showPage(const QString& address, const QString& title);

    void setView(WebView* view);
    WebView* view() const;
    // Takes the view out of the tab; it keeps living in its slot.
    WebView* takeView();

private:
    QString shownAddress_;
    QString shownName_;
    QPointer<WebView> content_;
};

}  // namespace quillon
