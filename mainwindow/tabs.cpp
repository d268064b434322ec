// Browser tabs and navigation: the address box, one tab and one web view per opened address.
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include "mainwindow/browser_tab.h"
#include "mainwindow/main_window.h"
#include "platform/dialogs/dialog_service.h"
#include "platform/engine/engine.h"
#include "platform/forms/event_hook.h"
#include "platform/web/address_rules.h"
#include "platform/web/web_view.h"
#include "settings/settings_store.h"
#include "tables/opener.h"

namespace address = quillon::address;

void MainWindow::wireBrowserTabs() {
    // Suggestions pop up below the box; they never change what is typed.
    addressBox_->completer()->setCompletionMode(QCompleter::PopupCompletion);
    addressBox_->completer()->setCaseSensitivity(Qt::CaseSensitive);
    // The text field reports Return also while the suggestions are showing, when the key
    // goes to the suggestion list rather than to the combo box.
    connect(addressBox_->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { quillon::guarded([this] { addressBoxKeyDown(Qt::Key_Return); }); });
    quillon::EventHook::install(addressBox_->lineEdit(), [this](QEvent* event) {
        if (event->type() != QEvent::MouseButtonDblClick) return false;
        clearAddressBox();
        return true;
    });
    connect(browserTabs_, &QTabWidget::currentChanged, this,
            [this] { quillon::guarded([this] { browserTabChanged(); }); });

    const auto button = [this](QPushButton* pushButton, void (MainWindow::*handler)()) {
        connect(pushButton, &QPushButton::clicked, this,
                [this, handler] { quillon::guarded([this, handler] { (this->*handler)(); }); });
    };
    button(goButton_, &MainWindow::goButtonClicked);
    button(nextButton_, &MainWindow::goForward);
    button(priorButton_, &MainWindow::goBack);
    button(openButton_, &MainWindow::openFile);
    button(sourceButton_, &MainWindow::showPageSource);
    button(closeButton_, &MainWindow::closeActiveTab);
}

bool MainWindow::tabHoldsTypedAddress() const {
    const QString text = addressBox_->currentText();
    for (int index = 0; index < browserTabs_->count(); ++index) {
        const auto* tab = qobject_cast<quillon::BrowserTab*>(browserTabs_->widget(index));
        if (tab && tab->openedAddress == text) return true;
    }
    return false;
}

quillon::BrowserTab* MainWindow::activeBrowserTab() const {
    return qobject_cast<quillon::BrowserTab*>(browserTabs_->currentWidget());
}

quillon::WebView* MainWindow::activeWebView() const {
    const quillon::BrowserTab* tab = activeBrowserTab();
    return tab ? tab->view() : nullptr;
}

void MainWindow::goButtonClicked() {
    // A caller that names the page it opens sets shownName_ first; unchanged, it names the
    // current page, which is no name for another one. It names the current page again when an
    // open is refused.
    const QString heldName = shownName_;
    const bool namedByCaller = heldName != publishedPageName_;
    shownName_ = publishedPageName_;
    if (!address::isLocalFile(addressBox_->currentText()) && tabHoldsTypedAddress()) return;
    addressBox_->setEditText(address::complete(addressBox_->currentText()));
    const QString typed = addressBox_->currentText();
    const bool named = namedByCaller || typed.trimmed() == shownAddress_;
    const int index = addBrowserTab(typed, named ? heldName : QString(), false);
    if (index < 0) return;

    // Adding the first item would also select it, replacing the box text.
    addressBox_->addItem(typed.trimmed());
    addressBox_->setEditText(typed);
    activateBrowserTab(index);
}

void MainWindow::openUntrustedPage(const QString& address) {
    const int index = addBrowserTab(address, QString(), true);
    if (index >= 0) activateBrowserTab(index);
}

int MainWindow::addBrowserTab(const QString& typed, const QString& pageName, bool untrusted) {
    QSet<int> taken;
    for (int index = 0; index < browserTabs_->count(); ++index) {
        if (const auto* tab = qobject_cast<quillon::BrowserTab*>(browserTabs_->widget(index))) {
            taken.insert(tab->slot);
        }
    }
    const int slot = address::nextFreeSlot(lastSlot_, taken);
    if (slot == 0) {
        statusLabel_->setText(QStringLiteral("No more than %1 tabs can be open: close one first.")
                                  .arg(address::kLastSlot));
        return -1;
    }
    backgroundPicture_->hide();
    lastSlot_ = slot;

    auto* tab = new quillon::BrowserTab(slot, typed, pageName, untrusted);
    int index = 0;
    {
        // The tab is made active once its view is in place.
        const QSignalBlocker quiet(browserTabs_);
        index = browserTabs_->addTab(tab, address::tabBarText(typed));
    }

    // A view left idle in this slot by an earlier Close is not used any more.
    if (webViews_[slot]) webViews_[slot]->deleteLater();
    auto* view = quillon::engine().newWebView(nullptr);
    view->setObjectName(QStringLiteral("WebBrowser%1").arg(slot));
    if (untrusted) view->makeUntrusted();
    webViews_[slot] = view;
    tab->setView(view);
    connect(view, &quillon::WebView::navigateComplete, this,
            [this, loaded = QPointer<quillon::BrowserTab>(tab)](bool ok) {
                quillon::guarded([this, loaded, ok] { pageLoaded(loaded, ok); });
            });
    // A page behind another tab that asks something holds every page: the user sees it asking.
    connect(view, &quillon::WebView::dialogWaitsHidden, tab,
            [this, tab] { activateBrowserTab(browserTabs_->indexOf(tab)); });
    view->navigate(typed.trimmed());
    activeSlot_ = slot;
    return index;
}

void MainWindow::activateBrowserTab(int index) {
    if (browserTabs_->currentIndex() == index) {
        browserTabChanged();
    } else {
        browserTabs_->setCurrentIndex(index);
    }
}

void MainWindow::browserTabChanged() {
    const quillon::BrowserTab* active = activeBrowserTab();
    if (!active) return;
    if (!active->untrusted) addressBox_->setEditText(active->openedAddress);
    activeSlot_ = active->slot;
    publishCurrentPage(*active);
    for (int index = 0; index < browserTabs_->count(); ++index) {
        const auto* tab = qobject_cast<quillon::BrowserTab*>(browserTabs_->widget(index));
        if (tab && tab->view()) tab->view()->hide();
    }
    if (activeSlot_ >= 0 && activeSlot_ < int(webViews_.size())) {
        quillon::WebView* shown = webViews_[activeSlot_];
        if (shown && shown->isInTab()) shown->show();
    }
    statusLabel_->setText(active->openedAddress);
}

void MainWindow::publishCurrentPage(const quillon::BrowserTab& active) {
    shownAddress_ = active.pageAddress();
    shownName_ = active.pageName();
    publishedPageName_ = shownName_;
}

void MainWindow::pageLoaded(quillon::BrowserTab* tab, bool ok) {
    if (!ok || !tab || !tab->view()) return;
    // The page of the view that finished, wherever it was reached from (typed, a link, Prior,
    // Next, a redirect, a run of a list), also when its tab is not the one shown.
    const quillon::WebView* loaded = tab->view();
    tab->showPage(quillon::urlToAddress(loaded->url()), loaded->title());
    const quillon::BrowserTab* active = activeBrowserTab();
    if (tab == active) publishCurrentPage(*tab);
    // Compares a count with a slot number, so with a single tab the label keeps the address.
    if (active && browserTabs_->count() > activeSlot_ && active->view()) {
        statusLabel_->setText(active->view()->reportedUrl());
    }
    addToHistory(tab->pageName(), tab->pageAddress());
}

void MainWindow::closeActiveTab() {
    quillon::BrowserTab* active = activeBrowserTab();
    if (!active || activeSlot_ < 0) {
        backgroundPicture_->show();
        backgroundPicture_->raise();
        return;
    }
    quillon::WebView* view = active->view();
    const int closedIndex = browserTabs_->indexOf(active);
    if (view) {
        // A closed view never reaches this window again: its last loads add no history.
        view->disconnect(this);
        active->takeView();
        view->setParent(this);
        const QString license = settings_.folders().dataFile("License.Txt");
        view->retire(QFileInfo::exists(license) ? "File:" + license : QString());
    }
    {
        const QSignalBlocker quiet(browserTabs_);
        browserTabs_->removeTab(closedIndex);
    }
    active->deleteLater();
    if (activeSlot_ > 0) --activeSlot_;
    lastSlot_ = qMax(lastSlot_ - 1, 0);
    if (browserTabs_->count() == 0) {
        lastSlot_ = 0;
        backgroundPicture_->show();
        backgroundPicture_->raise();
        return;
    }
    activateBrowserTab(qMax(closedIndex - 1, 0));
}

void MainWindow::goForward() {
    if (quillon::WebView* view = activeWebView()) view->forward();
}

void MainWindow::goBack() {
    if (quillon::WebView* view = activeWebView()) view->back();
}

void MainWindow::openFile() {
    const QString chosen = quillon::DialogService::instance().chooseOpenFile(
        this, "Open", settings_.folders().data, QString());
    if (chosen.isEmpty()) return;
    addressBox_->setEditText("File:" + chosen);
    goButtonClicked();
}

void MainWindow::addressBoxKeyDown(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) goButtonClicked();
}

void MainWindow::clearAddressBox() { addressBox_->clearEditText(); }

void MainWindow::openStartPages() {
    const quillon::Settings& settings = settings_.settings();
    if (!settings.showStartPages) return;
    for (const QString& page : settings.startPages) {
        if (page.isEmpty()) continue;
        addressBox_->setEditText(page);
        goButtonClicked();
    }
}

void MainWindow::releaseBrowserTabs() {
    for (QPointer<quillon::WebView>& view : webViews_) {
        if (!view) continue;
        view->disconnect(this);
        view->stop();
    }
    while (browserTabs_->count() > 0) {
        const int last = browserTabs_->count() - 1;
        auto* tab = browserTabs_->widget(last);
        if (auto* browserTab = qobject_cast<quillon::BrowserTab*>(tab)) {
            if (quillon::WebView* view = browserTab->view()) view->setInTab(false);
        }
        browserTabs_->removeTab(last);
        tab->deleteLater();
    }
}
