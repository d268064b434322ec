#pragma once

#include <QString>

#include "help/help_window.h"
#include "tests/support/window_driver.h"

class QComboBox;
class QListWidget;

namespace quillon {
class WebView;
}

namespace quillon::testing {

// The help window as a user meets it: the toolbar's buttons (IndexBtn, NextBtn, PriorBtn,
// FindBtn, About), the page view, and the topic panel with its search box and topic list.
class HelpWindowDriver : public WindowDriver {
public:
    explicit HelpWindowDriver(HelpWindow& window) : WindowDriver(window), help_(window) {}

    // The page view; nullptr until the window has first been shown.
    WebView* pageView() const;
    QComboBox* searchBox() const;
    QListWidget* topicList() const;
    // Find shows the topic panel over the page, or the page alone.
    bool topicPanelShown() const;
    bool pageViewShown() const;
    // The page asked for last, as it was asked for.
    QString requestedPage() const { return help_.requestedPage(); }

private:
    HelpWindow& help_;
};

}  // namespace quillon::testing
