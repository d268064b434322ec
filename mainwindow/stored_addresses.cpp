// Addresses the user stored or received open through one door, which keeps script out.
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

#include "mainwindow/browser_tab.h"
#include "mainwindow/main_window.h"
#include "platform/web/address_rules.h"
#include "platform/web/web_view.h"

void MainWindow::openAddress(const QString& address) {
    addressBox_->setEditText(address);
    goButtonClicked();
}

bool MainWindow::openStoredAddress(const QString& address, const std::optional<QString>& pageName,
                                   QLabel* status) {
    const QString scheme = quillon::address::scriptScheme(address);
    if (!scheme.isEmpty()) {
        (status ? status : statusLabel_)->setText(quillon::address::refusedText(scheme));
        return false;
    }
    addressBox_->setEditText(address);
    if (pageName) shownName_ = *pageName;
    goButtonClicked();
    return true;
}

quillon::WebView* MainWindow::viewInSlot(int slot) const {
    return slot > 0 && slot < int(webViews_.size()) ? webViews_[slot].data() : nullptr;
}

QPointer<quillon::WebView> MainWindow::openListPage(const QString& address, QLabel* status) {
    const int tabsBefore = browserTabs_->count();
    if (!openStoredAddress(address, std::nullopt, status)) return nullptr;
    if (browserTabs_->count() > tabsBefore) return viewInSlot(lastSlot_);
    // An address open already is not opened again: the run goes on in the tab holding it.
    for (int index = 0; index < browserTabs_->count(); ++index) {
        const auto* tab = qobject_cast<quillon::BrowserTab*>(browserTabs_->widget(index));
        if (tab && tab->openedAddress == address) return tab->view();
    }
    return nullptr;
}
