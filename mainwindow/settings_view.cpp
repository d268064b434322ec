// The main window as the settings say: the worn style, the site toolbar and the background
// picture, followed at once when they change.
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QToolBar>

#include "mainwindow/main_window.h"
#include "settings/settings_store.h"

void MainWindow::followSettings() {
    setStyleSheet(settings_.styleSheet());
    connect(&settings_, &quillon::SettingsStore::styleChanged, this,
            [this] { setStyleSheet(settings_.styleSheet()); });
    showSettings();
    connect(&settings_, &quillon::SettingsStore::changed, this, [this] { showSettings(); });
}

// A picture that cannot be read leaves the one shown; the options dialog reports it. A picture
// is read again only when the settings name another.
void MainWindow::showSettings() {
    const quillon::Settings& settings = settings_.settings();
    siteToolBar_->setVisible(settings.showSiteToolbar);
    const QString picture = settings.backgroundPicture.trimmed();
    if (picture == shownPicture_) return;
    shownPicture_ = picture;
    if (picture.isEmpty() || !QFileInfo(picture).isFile()) return;
    QImageReader reader(picture);
    const QImage image = reader.read();
    if (!image.isNull()) backgroundPicture_->setPixmap(QPixmap::fromImage(image));
}
