// Thumbnails: a camera picture stored with the active tab's address, listed on the Thumbs tab.
//
// A folder may hold hundreds of full-size frames, so nothing about them runs on the UI thread
// at start-up: a worker reads Thumbs.cds for the list and decodes the pictures one by one,
// and ClientDataSet3 loads the file only when a thumbnail is stored or deleted. A new frame is
// encoded as PNG on a worker too; it is stored when the encoding is done, at the latest when
// the window closes.
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTabWidget>

#include "mainwindow/browser_tab.h"
#include "mainwindow/event_hook.h"
#include "mainwindow/quillon1.h"
#include "mainwindow/thumb_delegate.h"
#include "mainwindow/thumb_jobs.h"
#include "mainwindow/thumbs_model.h"
#include "platform/camera/camera_source.h"
#include "platform/dialogs/dialog_service.h"
#include "tables/opener.h"

namespace thumbs = quillon::thumbs;

void TQuillon1::wireThumbnails() {
    thumbsModel = new thumbs::ThumbsModel(ListBox1);
    ListBox1->setModel(thumbsModel);
    ListBox1->setItemDelegate(new quillon::ThumbDelegate(ListBox1));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    thumbJobs = new thumbs::ThumbJobs(this);
    connect(thumbJobs, &thumbs::ThumbJobs::stored, this,
            [this](const thumbs::StoredThumbs& stored) { LoadThumbNails(stored); });
    connect(thumbJobs, &thumbs::ThumbJobs::decoded, thumbsModel, &thumbs::ThumbsModel::setPicture);
    connect(thumbJobs, &thumbs::ThumbJobs::encoded, this,
            [this](const QString& address, const QByteArray& png, const QImage& picture) {
                quillon::guarded([&] { storeThumb(address, png, picture); });
            });
    // A thumbnail taken just before closing is stored all the same.
    connect(this, &TQuillon1::closed, thumbJobs, &thumbs::ThumbJobs::finishEncoding);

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

void TQuillon1::OpenDataFile3() {
    const QString path = ROOTPATH + FILE_DELIM + "Thumbs.cds";
    ClientDataSet3.setFileName(path);
    if (QFileInfo::exists(path)) {
        thumbJobs->read(path);
        return;
    }
    ClientDataSet3.createDataSet();
    ClientDataSet3.setIndexFieldNames("URL");
}

void TQuillon1::ReloadThumbNails() {
    thumbsModel->clear();
    thumbsUnreadable = false;
    OpenDataFile3();
}

void TQuillon1::LoadThumbNails(const thumbs::StoredThumbs& stored) {
    if (!stored.error.isEmpty()) {
        // As any table that cannot be read: reported once and left closed and untouched.
        thumbsUnreadable = true;
        quillon::reportTableError(stored.error);
        return;
    }
    int position = 0;
    for (const thumbs::StoredThumb& thumb : stored.thumbs) {
        AddThumb(thumb.name, thumb.url, thumb.id, position, QImage());
        ++position;
    }
    thumbJobs->decode(stored.thumbs);
}

bool TQuillon1::thumbsTableReady() {
    thumbJobs->waitForRead();
    if (!ClientDataSet3.active() && !thumbsUnreadable) {
        quillon::openOrCreate(ClientDataSet3, ClientDataSet3.fileName());
        thumbsUnreadable = !ClientDataSet3.active();
        ClientDataSet3.setIndexFieldNames("URL");
    }
    return ClientDataSet3.active();
}

void TQuillon1::ThumbBtnClick() {
    if (!STRTVIDCAP_FLG) {
        StartVideoCapture();
        // While the notice is open the camera can deliver its first frames.
        quillon::DialogService::instance().showWarning(this, " Click OK to Continue.");
    }
    const quillon::BrowserTab* tab = ActiveBrowserTab();
    if (!tab) return;
    // Only a frame of this run is stored: nothing else shows what the page's camera saw.
    const QImage frame = STRTVIDCAP_FLG && VideoCamera ? VideoCamera->latestFrame() : QImage();
    if (frame.isNull() || !thumbsTableReady()) return;
    const QString address = tab->TagString;
    if (ClientDataSet3.locate("URL", address) || thumbJobs->encoding(address)) {
        Label2->setText("A thumbnail is stored already for " + address);
    } else {
        thumbJobs->encode(address, frame);
    }
    TabControl1->setCurrentWidget(TabItem3);
}

void TQuillon1::StartVideoCapture() {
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

void TQuillon1::SampleBufferReady() { STRTVIDCAP_FLG = true; }

void TQuillon1::storeThumb(const QString& address, const QByteArray& png, const QImage& picture) {
    const int id = AddThumbToFile(address, address, png);
    if (id != 0) AddThumb(address, address, id, WKTHMB_INDX, picture);
}

int TQuillon1::AddThumbToFile(const QString& WrkName, const QString& WrkURL,
                              const QByteArray& WrkImage) {
    if (WrkImage.isEmpty() || !thumbsTableReady()) return 0;
    if (ClientDataSet3.locate("URL", WrkURL)) return 0;
    ClientDataSet3.append();
    ClientDataSet3.setField(thumbs::URLName, WrkName);
    ClientDataSet3.setField(thumbs::URL, WrkURL);
    ClientDataSet3.setField(thumbs::Image, WrkImage);
    ClientDataSet3.setField(thumbs::DateCreated, QDateTime::currentDateTime());
    ClientDataSet3.post();
    ClientDataSet3.saveToFile();
    return ClientDataSet3.field(thumbs::ID).toInt();
}

void TQuillon1::AddThumb(const QString& WrkName, const QString& WrkURL, int WrkID, int WrkIndex,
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

void TQuillon1::ListBox1DblClick() {
    const QModelIndex item = selectedItem(ListBox1);
    if (!item.isValid()) return;
    openStoredAddress(item.data(thumbs::TagStringRole).toString(),
                      item.data(thumbs::StyleNameRole).toString());
}

void TQuillon1::ListBox1KeyDown(int key) {
    const QModelIndex item = selectedItem(ListBox1);
    if (key != Qt::Key_Delete || !item.isValid()) return;
    const QString address = item.data(thumbs::TagStringRole).toString();
    if (quillon::DialogService::instance().askWarning(
            this, "Do you want to Delete - " + address + " from the List ?") ==
        quillon::DialogService::Answer::No) {
        return;
    }
    // Only posted: Thumbs.cds loses the record when the table is written back.
    if (thumbsTableReady() && ClientDataSet3.locate("URL", address)) {
        ClientDataSet3.remove();
        thumbsModel->remove(item.row());
    }
}
