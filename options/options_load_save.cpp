// Between the dialog's boxes and the settings, and Save.
#include <QCheckBox>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>

#include "options/options_dialog.h"
#include "platform/dialogs/dialog_service.h"
#include "settings/settings_store.h"

void OptionsDialog::showSettings(const quillon::Settings& settings) {
    downloadFolderBox_->setText(settings.downloadFolder);
    for (size_t i = 0; i < startPageBoxes_.size(); ++i)
        startPageBoxes_[i]->setText(settings.startPages[i]);
    deviceUserBox_->setText(settings.deviceUserName);
    senderBox_->setText(settings.senderAddress);
    for (size_t i = 0; i < recipientBoxes_.size(); ++i)
        recipientBoxes_[i]->setText(settings.recentRecipients[i]);
    startPagesCheck_->setChecked(settings.showStartPages);
    siteToolbarCheck_->setChecked(settings.showSiteToolbar);
    autoFillCheck_->setChecked(settings.autoFillRecipients);
    pictureBox_->setText(settings.backgroundPicture);
}

// The texts are taken as typed: they are trimmed when they are read back.
void OptionsDialog::takeBoxes(quillon::Settings& settings) const {
    settings.downloadFolder = downloadFolderBox_->text();
    for (size_t i = 0; i < startPageBoxes_.size(); ++i)
        settings.startPages[i] = startPageBoxes_[i]->text();
    settings.deviceUserName = deviceUserBox_->text();
    settings.senderAddress = senderBox_->text();
    for (size_t i = 0; i < recipientBoxes_.size(); ++i)
        settings.recentRecipients[i] = recipientBoxes_[i]->text();
    settings.showStartPages = startPagesCheck_->isChecked();
    settings.showSiteToolbar = siteToolbarCheck_->isChecked();
    settings.autoFillRecipients = autoFillCheck_->isChecked();
    settings.backgroundPicture = pictureBox_->text();
}

void OptionsDialog::checkPicture() {
    const QString fileName = pictureBox_->text().trimmed();
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) return;
    QImageReader reader(fileName);
    if (!reader.read().isNull()) return;
    quillon::DialogService::instance().showError(
        this,
        QString("The picture \"%1\" could not be loaded: %2").arg(fileName, reader.errorString()));
}

void OptionsDialog::save() {
    quillon::Settings settings = settings_.settings();
    const Tab tab = currentTab();
    if (tab == Tab::Styles) takeSelectedStyle(settings);
    if (tab == Tab::General || tab == Tab::EMail) {
        takeBoxes(settings);
        checkPicture();
    }
    settings_.save(settings);
    close();
}
