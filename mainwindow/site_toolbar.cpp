// The site toolbar: one button per stored site under the main toolbar.
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>

#include "collections/site_store.h"
#include "mainwindow/main_window.h"
#include "platform/dialogs/dialog_service.h"
#include "platform/forms/event_hook.h"
#include "settings/settings_store.h"
#include "tables/opener.h"

using quillon::toolbar::SiteStore;

namespace {

bool isSiteButtonOf(const QListWidgetItem* item, const QString& address) {
    return item && item->data(MainWindow::SiteTagStringRole).toString() == address;
}

// Room for the picture, which lies over the start of the text.
const QString kPictureRoom(14, u' ');
constexpr int kColumns = 5;
constexpr int kButtonHeight = 40;
constexpr int kPictureSize = 32;

}  // namespace

void MainWindow::wireSiteToolbar() {
    ListBox2->setGridSize(QSize(1, kButtonHeight));
    // Rows of five buttons, one row showing; the others are reached by scrolling down.
    ListBox2->setFlow(QListView::LeftToRight);
    ListBox2->setWrapping(true);
    ListBox2->setUniformItemSizes(true);
    ListBox2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A scroll bar that came and went would change the width the buttons share.
    ListBox2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ListBox2->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    ListBox2->setFixedHeight(kButtonHeight);
    ListBox2->setIconSize(QSize(kPictureSize, kPictureSize));
    ListBox2->setWordWrap(false);
    ListBox2->setTextElideMode(Qt::ElideRight);
    ListBox2->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(ListBox2, &QListWidget::itemDoubleClicked, this,
            [this] { quillon::guarded([this] { ListBox2DblClick(); }); });
    connect(&siteStore, &SiteStore::reset, this, [this] { LoadToolBar2(); });
    connect(&siteStore, &SiteStore::siteAdded, this, [this](const quillon::toolbar::Site& site) {
        AddToToolBar2(site.name, site.address, ListBox2->count());
    });
    connect(&siteStore, &SiteStore::siteRemoved, this,
            [this](const QString& address) { removeSiteButton(address); });
    quillon::EventHook::install(ListBox2->viewport(), [this](QEvent* event) {
        if (event->type() == QEvent::Resize) layOutSiteButtons();
        return false;
    });
    quillon::EventHook::install(ListBox2, [this](QEvent* event) {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return opens the selected entry as a double-click does, for the keyboard's users.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            quillon::guarded([this] { ListBox2DblClick(); });
            return true;
        }
        if (key != Qt::Key_Delete) return false;
        quillon::guarded([this, key] { ListBox2KeyDown(key); });
        return true;
    });
}

void MainWindow::layOutSiteButtons() {
    // The view wraps a row once a button would reach its last pixel column.
    const QSize button(qMax(1, (ListBox2->viewport()->width() - 1) / kColumns), kButtonHeight);
    if (button == ListBox2->gridSize()) return;
    ListBox2->setGridSize(button);
    for (int i = 0; i < ListBox2->count(); ++i) ListBox2->item(i)->setSizeHint(button);
}

void MainWindow::OpenDataFile9() { siteStore.open(settings_.folders().dataFile("Toolbar.cds")); }

void MainWindow::LoadToolBar2() {
    ListBox2->clear();
    int position = 0;
    for (const quillon::toolbar::Site& site : siteStore.sites()) {
        AddToToolBar2(site.name, site.address, position);
        ++position;
    }
}

void MainWindow::removeSiteButton(const QString& address) {
    // The chosen button when it is one of the address's, else the first of them.
    QListWidgetItem* chosen = ListBox2->currentItem();
    for (int i = 0; i < ListBox2->count() && !isSiteButtonOf(chosen, address); ++i)
        chosen = ListBox2->item(i);
    if (isSiteButtonOf(chosen, address)) delete chosen;
}

void MainWindow::AddToToolBar2(const QString& WrkName, const QString& WrkURL, int WrkIndex) {
    const QString text = kPictureRoom + WrkName;
    auto* item = new QListWidgetItem(text);
    item->setData(SiteTagStringRole, WrkURL);
    item->setData(SiteStyleNameRole, WrkName);
    const bool doubleScale = ListBox2->devicePixelRatioF() >= 2.0;
    item->setIcon(QIcon(doubleScale ? calendarPicture() : ballPicture()));
    item->setTextAlignment(Qt::AlignCenter);
    item->setSizeHint(ListBox2->gridSize());
    ListBox2->insertItem(qBound(0, WrkIndex, ListBox2->count()), item);
}

void MainWindow::ListBox2DblClick() {
    const QListWidgetItem* item = ListBox2->currentItem();
    if (ListBox2->count() == 0 || !item || !item->isSelected()) return;
    openStoredAddress(item->data(SiteTagStringRole).toString(),
                      item->data(SiteStyleNameRole).toString());
}

void MainWindow::ListBox2KeyDown(int key) {
    QListWidgetItem* item = ListBox2->currentItem();
    if (key != Qt::Key_Delete || ListBox2->count() == 0 || !item || !item->isSelected()) return;
    const QString address = item->data(SiteTagStringRole).toString();
    if (quillon::DialogService::instance().askWarning(
            this, "Do you want to Delete - " + address + " from the ToolBar ?") ==
        quillon::DialogService::Answer::No) {
        return;
    }
    // Only posted: the file keeps the site until the table is written back at exit.
    siteStore.removeSite(address);
}
