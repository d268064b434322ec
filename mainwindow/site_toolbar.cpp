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
    siteButtons_->setGridSize(QSize(1, kButtonHeight));
    // Rows of five buttons, one row showing; the others are reached by scrolling down.
    siteButtons_->setFlow(QListView::LeftToRight);
    siteButtons_->setWrapping(true);
    siteButtons_->setUniformItemSizes(true);
    siteButtons_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A scroll bar that came and went would change the width the buttons share.
    siteButtons_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    siteButtons_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    siteButtons_->setFixedHeight(kButtonHeight);
    siteButtons_->setIconSize(QSize(kPictureSize, kPictureSize));
    siteButtons_->setWordWrap(false);
    siteButtons_->setTextElideMode(Qt::ElideRight);
    siteButtons_->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(siteButtons_, &QListWidget::itemDoubleClicked, this,
            [this] { quillon::guarded([this] { siteButtonActivated(); }); });
    connect(&siteStore_, &SiteStore::reset, this, [this] { loadSiteButtons(); });
    connect(&siteStore_, &SiteStore::siteAdded, this, [this](const quillon::toolbar::Site& site) {
        addSiteButton(site.name, site.address, siteButtons_->count());
    });
    connect(&siteStore_, &SiteStore::siteRemoved, this,
            [this](const QString& address) { removeSiteButton(address); });
    quillon::EventHook::install(siteButtons_->viewport(), [this](QEvent* event) {
        if (event->type() == QEvent::Resize) layOutSiteButtons();
        return false;
    });
    quillon::EventHook::install(siteButtons_, [this](QEvent* event) {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return opens the selected entry as a double-click does, for the keyboard's users.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            quillon::guarded([this] { siteButtonActivated(); });
            return true;
        }
        if (key != Qt::Key_Delete) return false;
        quillon::guarded([this, key] { siteButtonsKeyDown(key); });
        return true;
    });
}

void MainWindow::layOutSiteButtons() {
    // The view wraps a row once a button would reach its last pixel column.
    const QSize button(qMax(1, (siteButtons_->viewport()->width() - 1) / kColumns), kButtonHeight);
    if (button == siteButtons_->gridSize()) return;
    siteButtons_->setGridSize(button);
    for (int i = 0; i < siteButtons_->count(); ++i) siteButtons_->item(i)->setSizeHint(button);
}

void MainWindow::openSiteToolbar() { siteStore_.open(settings_.folders().dataFile("Toolbar.cds")); }

void MainWindow::loadSiteButtons() {
    siteButtons_->clear();
    int position = 0;
    for (const quillon::toolbar::Site& site : siteStore_.sites()) {
        addSiteButton(site.name, site.address, position);
        ++position;
    }
}

void MainWindow::removeSiteButton(const QString& address) {
    // The chosen button when it is one of the address's, else the first of them.
    QListWidgetItem* chosen = siteButtons_->currentItem();
    for (int i = 0; i < siteButtons_->count() && !isSiteButtonOf(chosen, address); ++i)
        chosen = siteButtons_->item(i);
    if (isSiteButtonOf(chosen, address)) delete chosen;
}

void MainWindow::addSiteButton(const QString& name, const QString& address, int index) {
    const QString text = kPictureRoom + name;
    auto* item = new QListWidgetItem(text);
    item->setData(SiteTagStringRole, address);
    item->setData(SiteStyleNameRole, name);
    const bool doubleScale = siteButtons_->devicePixelRatioF() >= 2.0;
    item->setIcon(QIcon(doubleScale ? calendarPicture() : ballPicture()));
    item->setTextAlignment(Qt::AlignCenter);
    item->setSizeHint(siteButtons_->gridSize());
    siteButtons_->insertItem(qBound(0, index, siteButtons_->count()), item);
}

void MainWindow::siteButtonActivated() {
    const QListWidgetItem* item = siteButtons_->currentItem();
    if (siteButtons_->count() == 0 || !item || !item->isSelected()) return;
    openStoredAddress(item->data(SiteTagStringRole).toString(),
                      item->data(SiteStyleNameRole).toString());
}

void MainWindow::siteButtonsKeyDown(int key) {
    QListWidgetItem* item = siteButtons_->currentItem();
    if (key != Qt::Key_Delete || siteButtons_->count() == 0 || !item || !item->isSelected()) return;
    const QString address = item->data(SiteTagStringRole).toString();
    if (quillon::DialogService::instance().askWarning(
            this, "Do you want to Delete - " + address + " from the ToolBar ?") ==
        quillon::DialogService::Answer::No) {
        return;
    }
    // Only posted: the file keeps the site until the table is written back at exit.
    siteStore_.removeSite(address);
}
