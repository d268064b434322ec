// The two choosers behind a double-click on the download folder and start-up picture boxes.
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QStandardPaths>
#include <QStringList>

#include "mainwindow/main_window.h"
#include "options/options_dialog.h"
#include "platform/dialogs/dialog_service.h"

namespace {

QString pictureFilter() {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << "*." + QString::fromLatin1(format);
    return QString("Pictures (%1);;All Files (*)").arg(patterns.join(' '));
}

// The folder of what the box names, or fallback when it names nothing.
QString startFolder(const QLineEdit* box, const QString& fallback, bool boxNamesFolder) {
    const QString text = box->text().trimmed();
    if (text.isEmpty()) return fallback;
    return boxNamesFolder ? text : QFileInfo(text).absolutePath();
}

}  // namespace

void OptionsDialog::Edit1DblClick() {
    const QString folder = quillon::DialogService::instance().chooseFolder(
        this, "DownLoad Folder", startFolder(Edit1, Quillon1->DOWNLOAD_FOLDER, true));
    if (!folder.isEmpty()) Edit1->setText(folder);
}

void OptionsDialog::Edit19DblClick() {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString picture = quillon::DialogService::instance().chooseOpenFile(
        this, "StartUp Picture", startFolder(Edit19, pictures, false), pictureFilter());
    if (!picture.isEmpty()) Edit19->setText(picture);
}
