// Downloads: saved in the download folder, their outcome told in the status line.
#include <QLabel>

#include "mainwindow/main_window.h"
#include "platform/web/downloads.h"
#include "settings/settings_store.h"

void MainWindow::wireDownloads() {
    quillon::Downloads& downloads = quillon::Downloads::instance();
    downloads.setFolderSource([window = QPointer<MainWindow>(this)] {
        return window ? window->settings_.settings().downloadFolder : QString();
    });
    // Told once the web engine's own handling is over.
    connect(
        &downloads, &quillon::Downloads::arrived, this,
        [this](const QString& path) { statusLabel_->setText("Downloaded - " + path); },
        Qt::QueuedConnection);
    connect(
        &downloads, &quillon::Downloads::failed, this,
        [this](const QString& name, const QString& reason) {
            statusLabel_->setText("Download Failed - " + name + " - " + reason);
        },
        Qt::QueuedConnection);
}
