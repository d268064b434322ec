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

#include "app/forms.h"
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

int MainWindow::InStrRev(const QString& S, QChar C) {
    const int position = S.lastIndexOf(C);
    return position < 0 ? -1 : position + 1;
}

void MainWindow::wireBrowserTabs() {
    // Suggestions pop up below the box; they never change what is typed.
    Edit1->completer()->setCompletionMode(QCompleter::PopupCompletion);
    Edit1->completer()->setCaseSensitivity(Qt::CaseSensitive);
    // The text field reports Return also while the suggestions are showing, when the key
    // goes to the suggestion list rather than to the combo box.
    connect(Edit1->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { quillon::guarded([this] { Edit1KeyDown(Qt::Key_Return); }); });
    quillon::EventHook::install(Edit1->lineEdit(), [this](QEvent* event) {
        if (event->type() != QEvent::MouseButtonDblClick) return false;
        Edit1DblClick();
        return true;
    });
    connect(TabControl2, &QTabWidget::currentChanged, this,
            [this] { quillon::guarded([this] { TabControl2Change(); }); });

    const auto button = [this](QPushButton* pushButton, void (MainWindow::*handler)()) {
        connect(pushButton, &QPushButton::clicked, this,
                [this, handler] { quillon::guarded([this, handler] { (this->*handler)(); }); });
    };
    button(GoBtn, &MainWindow::GoBtnClick);
    button(NextBtn, &MainWindow::NextBtnClick);
    button(PriorBtn, &MainWindow::PriorBtnClick);
    button(OpenBtn, &MainWindow::OpenBtnClick);
    button(SourceBtn, &MainWindow::SourceBtnClick);
    button(DeleteBtn, &MainWindow::DeleteBtnClick);
}

bool MainWindow::ChkDupWebinTab() const {
    const QString text = Edit1->currentText();
    for (int index = 0; index < TabControl2->count(); ++index) {
        const auto* tab = qobject_cast<quillon::BrowserTab*>(TabControl2->widget(index));
        if (tab && tab->TagString == text) return true;
    }
    return false;
}

quillon::BrowserTab* MainWindow::ActiveBrowserTab() const {
    return qobject_cast<quillon::BrowserTab*>(TabControl2->currentWidget());
}

quillon::WebView* MainWindow::ActiveWebView() const {
    const quillon::BrowserTab* tab = ActiveBrowserTab();
    return tab ? tab->view() : nullptr;
}

void MainWindow::GoBtnClick() {
    // A caller that names the page it opens sets CURWIN_URLNAME first; unchanged, it names the
    // current page, which is no name for another one. It names the current page again when an
    // open is refused.
    const QString heldName = CURWIN_URLNAME;
    const bool namedByCaller = heldName != publishedPageName;
    CURWIN_URLNAME = publishedPageName;
    if (!address::isLocalFile(Edit1->currentText()) && ChkDupWebinTab()) return;
    Edit1->setEditText(address::complete(Edit1->currentText()));
    const QString typed = Edit1->currentText();
    const bool named = namedByCaller || typed.trimmed() == CURWIN_URL;
    const int index = addBrowserTab(typed, named ? heldName : QString(), false);
    if (index < 0) return;

    // Adding the first item would also select it, replacing the box text.
    Edit1->addItem(typed.trimmed());
    Edit1->setEditText(typed);
    activateBrowserTab(index);
}

void MainWindow::openUntrustedPage(const QString& address) {
    const int index = addBrowserTab(address, QString(), true);
    if (index >= 0) activateBrowserTab(index);
}

int MainWindow::addBrowserTab(const QString& typed, const QString& pageName, bool untrusted) {
    QSet<int> taken;
    for (int index = 0; index < TabControl2->count(); ++index) {
        if (const auto* tab = qobject_cast<quillon::BrowserTab*>(TabControl2->widget(index))) {
            taken.insert(tab->Tag);
        }
    }
    const int slot = address::nextFreeSlot(WKCOUNT, taken);
    if (slot == 0) {
        Label2->setText(QStringLiteral("No more than %1 tabs can be open: close one first.")
                            .arg(address::kLastSlot));
        return -1;
    }
    Image3->hide();
    WKCOUNT = slot;

    auto* tab = new quillon::BrowserTab(slot, typed, pageName, untrusted);
    int index = 0;
    {
        // The tab is made active once its view is in place.
        const QSignalBlocker quiet(TabControl2);
        index = TabControl2->addTab(tab, address::tabBarText(typed));
    }

    // A view left idle in this slot by an earlier Close is not used any more.
    if (WkWebBrowser[slot]) WkWebBrowser[slot]->deleteLater();
    auto* view = quillon::engine().newWebView(nullptr);
    view->setObjectName(QStringLiteral("WebBrowser%1").arg(slot));
    if (untrusted) view->makeUntrusted();
    WkWebBrowser[slot] = view;
    tab->setView(view);
    connect(
        view, &quillon::WebView::navigateComplete, this,
        [this, loaded = QPointer<quillon::BrowserTab>(tab)](bool ok) {
            quillon::guarded([this, loaded, ok] { TMSFMXWebBrowser1NavigateComplete(loaded, ok); });
        });
    // A page behind another tab that asks something holds every page: the user sees it asking.
    connect(view, &quillon::WebView::dialogWaitsHidden, tab,
            [this, tab] { activateBrowserTab(TabControl2->indexOf(tab)); });
    view->navigate(typed.trimmed());
    WKTABINDX = slot;
    return index;
}

void MainWindow::activateBrowserTab(int index) {
    if (TabControl2->currentIndex() == index) {
        TabControl2Change();
    } else {
        TabControl2->setCurrentIndex(index);
    }
}

void MainWindow::TabControl2Change() {
    const quillon::BrowserTab* active = ActiveBrowserTab();
    if (!active) return;
    if (!active->untrusted) Edit1->setEditText(active->TagString);
    WKTABINDX = active->Tag;
    publishCurrentPage(*active);
    for (int index = 0; index < TabControl2->count(); ++index) {
        const auto* tab = qobject_cast<quillon::BrowserTab*>(TabControl2->widget(index));
        if (tab && tab->view()) tab->view()->hide();
    }
    if (WKTABINDX >= 0 && WKTABINDX < int(WkWebBrowser.size())) {
        quillon::WebView* shown = WkWebBrowser[WKTABINDX];
        if (shown && shown->isInTab()) shown->show();
    }
    Label2->setText(active->TagString);
}

void MainWindow::publishCurrentPage(const quillon::BrowserTab& active) {
    CURWIN_URL = active.pageAddress();
    CURWIN_URLNAME = active.pageName();
    publishedPageName = CURWIN_URLNAME;
}

void MainWindow::TMSFMXWebBrowser1NavigateComplete(quillon::BrowserTab* tab, bool ok) {
    if (!ok || !tab || !tab->view()) return;
    // The page of the view that finished, wherever it was reached from (typed, a link, Prior,
    // Next, a redirect, a run of a list), also when its tab is not the one shown.
    const quillon::WebView* loaded = tab->view();
    tab->showPage(quillon::urlToAddress(loaded->url()), loaded->title());
    const quillon::BrowserTab* active = ActiveBrowserTab();
    if (tab == active) publishCurrentPage(*tab);
    // Compares a count with a slot number, so with a single tab the label keeps the address.
    if (active && TabControl2->count() > WKTABINDX && active->view()) {
        Label2->setText(active->view()->reportedUrl());
    }
    AddToHistory(tab->pageName(), tab->pageAddress());
}

void MainWindow::DeleteBtnClick() {
    quillon::BrowserTab* active = ActiveBrowserTab();
    if (!active || WKTABINDX < 0) {
        Image3->show();
        Image3->raise();
        return;
    }
    quillon::WebView* view = active->view();
    const int closedIndex = TabControl2->indexOf(active);
    if (view) {
        // A closed view never reaches this window again: its last loads add no history.
        view->disconnect(this);
        active->takeView();
        view->setParent(this);
        const QString license = settings_.folders().dataFile("License.Txt");
        view->retire(QFileInfo::exists(license) ? "File:" + license : QString());
    }
    {
        const QSignalBlocker quiet(TabControl2);
        TabControl2->removeTab(closedIndex);
    }
    active->deleteLater();
    if (WKTABINDX > 0) --WKTABINDX;
    WKCOUNT = qMax(WKCOUNT - 1, 0);
    if (TabControl2->count() == 0) {
        WKCOUNT = 0;
        Image3->show();
        Image3->raise();
        return;
    }
    activateBrowserTab(qMax(closedIndex - 1, 0));
}

void MainWindow::NextBtnClick() {
    if (quillon::WebView* view = ActiveWebView()) view->forward();
}

void MainWindow::PriorBtnClick() {
    if (quillon::WebView* view = ActiveWebView()) view->back();
}

void MainWindow::OpenBtnClick() {
    const QString chosen = quillon::DialogService::instance().chooseOpenFile(
        this, "Open", settings_.folders().data, QString());
    if (chosen.isEmpty()) return;
    Edit1->setEditText("File:" + chosen);
    GoBtnClick();
}

void MainWindow::Edit1KeyDown(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) GoBtnClick();
}

void MainWindow::Edit1DblClick() { Edit1->clearEditText(); }

void MainWindow::OpenStartPages() {
    const quillon::Settings& settings = settings_.settings();
    if (!settings.showStartPages) return;
    for (const QString& page : settings.startPages) {
        if (page.isEmpty()) continue;
        Edit1->setEditText(page);
        GoBtnClick();
    }
}

void MainWindow::ReleaseBrowserTabs() {
    for (QPointer<quillon::WebView>& view : WkWebBrowser) {
        if (!view) continue;
        view->disconnect(this);
        view->stop();
    }
    while (TabControl2->count() > 0) {
        const int last = TabControl2->count() - 1;
        auto* tab = TabControl2->widget(last);
        if (auto* browserTab = qobject_cast<quillon::BrowserTab*>(tab)) {
            if (quillon::WebView* view = browserTab->view()) view->setInTab(false);
        }
        TabControl2->removeTab(last);
        tab->deleteLater();
    }
}
