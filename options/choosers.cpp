// The two choosers behind a double-click on the download folder and start-up picture boxes.
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QStandardPaths>
#include <QStringList>

#include "options/options_dialog.h"
#include "platform/dialogs/dialog_service.h"
#include "settings/settings_store.h"

namespace {

// Builds the picture dialog's filter from the formats the image reader reports. For example,
// formats png and jpg give "Pictures (*.png *.jpg);;All Files (*)".
QString pictureFilter() {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << "*." + QString::fromLatin1(format);
    return QString("Pictures (%1);;All Files (*)").arg(patterns.join(' '));
}

// The folder of what the box names, or fallback when it names nothing.
QString startFolder(const QLineEdit* box, const QString& fallback, bool boxNamesFolder) {
    // Trimmed, so a box holding only spaces counts as naming nothing and the fallback is used.
    const QString text = box->text().trimmed();
    if (text.isEmpty()) return fallback;
    // For a file box the dialog opens in the folder of the named file, made absolute; a relative
    // name resolves against the current directory.
    return boxNamesFolder ? text : QFileInfo(text).absolutePath();
}

}  // namespace

void OptionsDialog::chooseDownloadFolder() {
    const QString folder = quillon::DialogService::instance().chooseFolder(
        this, "DownLoad Folder",
        startFolder(downloadFolderBox_, settings_.settings().downloadFolder, true));
    // An empty answer, such as a cancelled dialog, leaves the box's text as it was.
    if (!folder.isEmpty()) downloadFolderBox_->setText(folder);
}

void OptionsDialog::choosePicture() {
    // The start folder when the picture box is empty.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString picture = quillon::DialogService::instance().chooseOpenFile(
        this, "StartUp Picture", startFolder(pictureBox_, pictures, false), pictureFilter());
    // As with the folder, a cancelled choice keeps the old text.
    if (!picture.isEmpty()) pictureBox_->setText(picture);
}
