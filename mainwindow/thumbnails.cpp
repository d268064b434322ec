// Thumbnails: a camera picture stored with the active tab's address, listed on the Thumbs tab.
//
// The list follows the thumbnail store. Its pictures are decoded one by one on the store's
// workers; a new frame is encoded as PNG on a worker too, and stored when the encoding is done,
// at the latest when the window closes.
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTabWidget>

#include "mainwindow/browser_tab.h"
#include "mainwindow/main_window.h"
#include "mainwindow/thumb_delegate.h"
#include "mainwindow/thumb_jobs.h"
#include "mainwindow/thumb_store.h"
#include "mainwindow/thumbs_model.h"
#include "platform/camera/camera_source.h"
#include "platform/dialogs/dialog_service.h"
#include "platform/forms/event_hook.h"
#include "settings/settings_store.h"
#include "tables/opener.h"

namespace thumbs = quillon::thumbs;

void MainWindow::wireThumbnails() {
    thumbsModel_ = new thumbs::ThumbsModel(thumbnailList_);
    thumbnailList_->setModel(thumbsModel_);
    thumbnailList_->setItemDelegate(new quillon::ThumbDelegate(thumbnailList_));
    thumbnailList_->setSelectionMode(QAbstractItemView::SingleSelection);
    thumbnailList_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    thumbs::ThumbJobs* thumbJobs = &thumbStore_.jobs();
    connect(&thumbStore_, &thumbs::ThumbStore::listed, this,
            [this](const thumbs::StoredThumbs& stored) { loadThumbnails(stored); });
    connect(&thumbStore_, &thumbs::ThumbStore::cleared, thumbsModel_, &thumbs::ThumbsModel::clear);
    connect(&thumbStore_, &thumbs::ThumbStore::thumbAdded, this,
            [this](int id, const QString& name, const QString& address) {
                addThumb(name, address, id, thumbsAdded_, QImage());
            });
    connect(&thumbStore_, &thumbs::ThumbStore::thumbRemoved, this,
            [this](const QString& address) { removeThumbItem(address); });
    connect(thumbJobs, &thumbs::ThumbJobs::decoded, thumbsModel_, &thumbs::ThumbsModel::setPicture);
    connect(thumbJobs, &thumbs::ThumbJobs::encoded, this,
            [this](const QString& address, const QByteArray& png, const QImage& picture) {
                quillon::guarded([&] { storeThumb(address, png, picture); });
            });
    // A thumbnail taken just before closing is stored all the same.
    connect(this, &MainWindow::closed, thumbJobs, &thumbs::ThumbJobs::finishEncoding);

    connect(thumbButton_, &QPushButton::clicked, this,
            [this] { quillon::guarded([this] { takeThumbnail(); }); });
    connect(thumbnailList_, &QListView::doubleClicked, this,
            [this] { quillon::guarded([this] { thumbnailActivated(); }); });
    quillon::EventHook::install(thumbnailList_, [this](QEvent* event) {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Delete) return false;
        quillon::guarded([this, key] { thumbnailsKeyDown(key); });
        return true;
    });
}

void MainWindow::openThumbnails() { thumbStore_.open(settings_.folders().dataFile("Thumbs.cds")); }

void MainWindow::loadThumbnails(const thumbs::StoredThumbs& stored) {
    int position = 0;
    for (const thumbs::StoredThumb& thumb : stored.thumbs) {
        addThumb(thumb.name, thumb.url, thumb.id, position, QImage());
        ++position;
    }
    thumbStore_.jobs().decode(stored.thumbs);
}

void MainWindow::takeThumbnail() {
    if (!cameraDelivered_) {
        startVideoCapture();
        // While the notice is open the camera can deliver its first frames.
        quillon::DialogService::instance().showWarning(this, " Click OK to Continue.");
    }
    const quillon::BrowserTab* tab = activeBrowserTab();
    if (!tab) return;
    // Only a frame of this run is stored: nothing else shows what the page's camera saw.
    const QImage frame = cameraDelivered_ && camera_ ? camera_->latestFrame() : QImage();
    if (frame.isNull() || !thumbStore_.ready()) return;
    const QString address = tab->openedAddress;
    if (thumbStore_.holds(address) || thumbStore_.jobs().encoding(address)) {
        statusLabel_->setText("A thumbnail is stored already for " + address);
    } else {
        thumbStore_.jobs().encode(address, frame);
    }
    leftPanel_->setCurrentWidget(thumbsPage_);
}

void MainWindow::startVideoCapture() {
    if (!camera_) {
        camera_ = quillon::CameraSource::openDefault(this);
        if (camera_) {
            connect(camera_, &quillon::CameraSource::frameReady, this,
                    [this] { cameraDelivered_ = true; });
        }
    }
    if (camera_)
        camera_->start();
    else
        setWindowTitle("Video capture devices not available.");
}

void MainWindow::storeThumb(const QString& address, const QByteArray& png, const QImage& picture) {
    const int id = thumbStore_.addThumb(address, address, png);
    if (id != 0) thumbsModel_->setPicture(id, picture);
}

void MainWindow::addThumb(const QString& name, const QString& address, int id, int index,
                          const QImage& picture) {
    constexpr int kLabelLeft = quillon::ThumbDelegate::kLabelAt.x();
    thumbsModel_->insert(index, {id, name, address, width() - kLabelLeft, picture});
    ++thumbsAdded_;
}

namespace {

// The selected item, or an invalid index when none is.
QModelIndex selectedItem(const QListView* list) {
    const QModelIndex current = list->currentIndex();
    return current.isValid() && list->selectionModel()->isSelected(current) ? current
                                                                            : QModelIndex();
}

}  // namespace

void MainWindow::thumbnailActivated() {
    const QModelIndex item = selectedItem(thumbnailList_);
    if (!item.isValid()) return;
    openStoredAddress(item.data(thumbs::TagStringRole).toString(),
                      item.data(thumbs::StyleNameRole).toString());
}

void MainWindow::thumbnailsKeyDown(int key) {
    const QModelIndex item = selectedItem(thumbnailList_);
    if (key != Qt::Key_Delete || !item.isValid()) return;
    const QString address = item.data(thumbs::TagStringRole).toString();
    if (quillon::DialogService::instance().askWarning(
            this, "Do you want to Delete - " + address + " from the List ?") ==
        quillon::DialogService::Answer::No) {
        return;
    }
    // Only posted: Thumbs.cds loses the record when the table is written back.
    thumbStore_.removeThumb(address);
}

void MainWindow::removeThumbItem(const QString& address) {
    // The chosen item when it is one of the address's, else the first of them.
    const auto isOf = [&address](const QModelIndex& item) {
        return item.isValid() && item.data(thumbs::TagStringRole).toString() == address;
    };
    QModelIndex chosen = selectedItem(thumbnailList_);
    for (int row = 0; row < thumbsModel_->rowCount() && !isOf(chosen); ++row)
        chosen = thumbsModel_->index(row);
    if (isOf(chosen)) thumbsModel_->remove(chosen.row());
}
