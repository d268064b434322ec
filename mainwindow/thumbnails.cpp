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
    thumbsModel = new thumbs::ThumbsModel(ListBox1);
    ListBox1->setModel(thumbsModel);
    ListBox1->setItemDelegate(new quillon::ThumbDelegate(ListBox1));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    thumbs::ThumbJobs* thumbJobs = &thumbStore.jobs();
    connect(&thumbStore, &thumbs::ThumbStore::listed, this,
            [this](const thumbs::StoredThumbs& stored) { LoadThumbNails(stored); });
    connect(&thumbStore, &thumbs::ThumbStore::cleared, thumbsModel, &thumbs::ThumbsModel::clear);
    connect(&thumbStore, &thumbs::ThumbStore::thumbAdded, this,
            [this](int id, const QString& name, const QString& address) {
                AddThumb(name, address, id, WKTHMB_INDX, QImage());
            });
    connect(&thumbStore, &thumbs::ThumbStore::thumbRemoved, this,
            [this](const QString& address) { removeThumbItem(address); });
    connect(thumbJobs, &thumbs::ThumbJobs::decoded, thumbsModel, &thumbs::ThumbsModel::setPicture);
    connect(thumbJobs, &thumbs::ThumbJobs::encoded, this,
            [this](const QString& address, const QByteArray& png, const QImage& picture) {
                quillon::guarded([&] { storeThumb(address, png, picture); });
            });
    // A thumbnail taken just before closing is stored all the same.
    connect(this, &MainWindow::closed, thumbJobs, &thumbs::ThumbJobs::finishEncoding);

    connect(ThumbBtn, &QPushButton::clicked, this,
            [this] { quillon::guarded([this] { ThumbBtnClick(); }); });
    connect(ListBox1, &QListView::doubleClicked, this,
            [this] { quillon::guarded([this] { ListBox1DblClick(); }); });
    quillon::EventHook::install(ListBox1, [this](QEvent* event) {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Delete) return false;
        quillon::guarded([this, key] { ListBox1KeyDown(key); });
        return true;
    });
}

void MainWindow::OpenDataFile3() { thumbStore.open(settings_.folders().dataFile("Thumbs.cds")); }

void MainWindow::LoadThumbNails(const thumbs::StoredThumbs& stored) {
    int position = 0;
    for (const thumbs::StoredThumb& thumb : stored.thumbs) {
        AddThumb(thumb.name, thumb.url, thumb.id, position, QImage());
        ++position;
    }
    thumbStore.jobs().decode(stored.thumbs);
}

void MainWindow::ThumbBtnClick() {
    if (!STRTVIDCAP_FLG) {
        StartVideoCapture();
        // While the notice is open the camera can deliver its first frames.
        quillon::DialogService::instance().showWarning(this, " Click OK to Continue.");
    }
    const quillon::BrowserTab* tab = ActiveBrowserTab();
    if (!tab) return;
    // Only a frame of this run is stored: nothing else shows what the page's camera saw.
    const QImage frame = STRTVIDCAP_FLG && VideoCamera ? VideoCamera->latestFrame() : QImage();
    if (frame.isNull() || !thumbStore.ready()) return;
    const QString address = tab->TagString;
    if (thumbStore.holds(address) || thumbStore.jobs().encoding(address)) {
        Label2->setText("A thumbnail is stored already for " + address);
    } else {
        thumbStore.jobs().encode(address, frame);
    }
    TabControl1->setCurrentWidget(TabItem3);
}

void MainWindow::StartVideoCapture() {
    if (!VideoCamera) {
        VideoCamera = quillon::CameraSource::openDefault(this);
        if (VideoCamera) {
            connect(VideoCamera, &quillon::CameraSource::frameReady, this,
                    [this] { SampleBufferReady(); });
        }
    }
    if (VideoCamera)
        VideoCamera->start();
    else
        setWindowTitle("Video capture devices not available.");
}

void MainWindow::SampleBufferReady() { STRTVIDCAP_FLG = true; }

void MainWindow::storeThumb(const QString& address, const QByteArray& png, const QImage& picture) {
    const int id = thumbStore.addThumb(address, address, png);
    if (id != 0) thumbsModel->setPicture(id, picture);
}

void MainWindow::AddThumb(const QString& WrkName, const QString& WrkURL, int WrkID, int WrkIndex,
                          const QImage& WrkPicture) {
    constexpr int kLabelLeft = quillon::ThumbDelegate::kLabelAt.x();
    thumbsModel->insert(WrkIndex, {WrkID, WrkName, WrkURL, width() - kLabelLeft, WrkPicture});
    ++WKTHMB_INDX;
}

namespace {

// The selected item, or an invalid index when none is.
QModelIndex selectedItem(const QListView* list) {
    const QModelIndex current = list->currentIndex();
    return current.isValid() && list->selectionModel()->isSelected(current) ? current
                                                                            : QModelIndex();
}

}  // namespace

void MainWindow::ListBox1DblClick() {
    const QModelIndex item = selectedItem(ListBox1);
    if (!item.isValid()) return;
    openStoredAddress(item.data(thumbs::TagStringRole).toString(),
                      item.data(thumbs::StyleNameRole).toString());
}

void MainWindow::ListBox1KeyDown(int key) {
    const QModelIndex item = selectedItem(ListBox1);
    if (key != Qt::Key_Delete || !item.isValid()) return;
    const QString address = item.data(thumbs::TagStringRole).toString();
    if (quillon::DialogService::instance().askWarning(
            this, "Do you want to Delete - " + address + " from the List ?") ==
        quillon::DialogService::Answer::No) {
        return;
    }
    // Only posted: Thumbs.cds loses the record when the table is written back.
    thumbStore.removeThumb(address);
}

void MainWindow::removeThumbItem(const QString& address) {
    // The chosen item when it is one of the address's, else the first of them.
    const auto isOf = [&address](const QModelIndex& item) {
        return item.isValid() && item.data(thumbs::TagStringRole).toString() == address;
    };
    QModelIndex chosen = selectedItem(ListBox1);
    for (int row = 0; row < thumbsModel->rowCount() && !isOf(chosen); ++row)
        chosen = thumbsModel->index(row);
    if (isOf(chosen)) thumbsModel->remove(chosen.row());
}
