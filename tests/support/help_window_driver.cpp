/*
 * Finds the help window's page view and topic controls by object name, and tells which of the two
 * panes is visible.
 */
#include "tests/support/help_window_driver.h"

#include <QComboBox>
#include <QListWidget>

#include "platform/web/web_view.h"

namespace quillon::testing {

WebView* HelpWindowDriver::pageView() const { return window().findChild<WebView*>("WebBrowser1"); }

QComboBox* HelpWindowDriver::searchBox() const { return find<QComboBox>("CMBINDEX"); }

QListWidget* HelpWindowDriver::topicList() const { return find<QListWidget>("ListBox1"); }

bool HelpWindowDriver::topicPanelShown() const {
    const WebView* view = pageView();
    // The topic panel counts as shown only when the page view exists and is hidden. A missing view
    // makes both this check and pageViewShown false.
    return !find("Panel1")->isHidden() && view && view->isHidden();
}

bool HelpWindowDriver::pageViewShown() const {
    const WebView* view = pageView();
    return find("Panel1")->isHidden() && view && !view->isHidden();
}

}  // namespace quillon::testing
