// Downloads: saved in the download folder, their outcome told in the status line.
#include <QLabel>

#include "mainwindow/quillon1.h"
#include "platform/web/downloads.h"

void TQuillon1::wireDownloads() {
    quillon::Downloads& downloads = quillon::Downloads::instance();
    downloads.setFolderSource([window = QPointer<TQuillon1>(this)] {
        return window ? window->DOWNLOAD_FOLDER : QString();
    });
    // Told once the web engine's own handling is over.
    connect(
        &downloads, &quillon::Downloads::arrived, this,
        [this](const QString& path) { Label2->setText("Downloaded - " + path); },
        Qt::QueuedConnection);
    connect(
        &downloads, &quillon::Downloads::failed, this,
        [this](const QString& name, const QString& reason) {
            Label2->setText("Download Failed - " + name + " - " + reason);
        },
        Qt::QueuedConnection);
}
