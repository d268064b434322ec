// Between the dialog's controls and the main window's option fields, and Save.
#include <QCheckBox>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolBar>

#include "mainwindow/main_window.h"
#include "options/options_dialog.h"
#include "platform/dialogs/dialog_service.h"

// Pairs each box with the text field it is loaded from and saved to. LoadData and SaveData walk
// this same list, so both directions stay matched; Edit19 is handled on its own.
std::vector<std::pair<QLineEdit*, QString*>> OptionsDialog::textFields() const {
    MainWindow& q = *Quillon1;
    return {{Edit1, &q.DOWNLOAD_FOLDER}, {Edit2, &q.STRTURL1},   {Edit3, &q.STRTURL2},
            {Edit4, &q.STRTURL3},        {Edit5, &q.STRTURL4},   {Edit6, &q.STRTURL5},
            {Edit7, &q.IPUSER_NAME},     {Edit8, &q.FROM_EMAIL}, {Edit9, &q.TOEMAIL1},
            {Edit10, &q.TOEMAIL2},       {Edit11, &q.TOEMAIL3},  {Edit12, &q.TOEMAIL4},
            {Edit13, &q.TOEMAIL5},       {Edit14, &q.TOEMAIL6},  {Edit15, &q.TOEMAIL7},
            {Edit16, &q.TOEMAIL8},       {Edit17, &q.TOEMAIL9},  {Edit18, &q.TOEMAIL10}};
}

// The same pairing for the three check boxes and their flags.
std::vector<std::pair<QCheckBox*, bool*>> OptionsDialog::flagFields() const {
    MainWindow& q = *Quillon1;
    return {{CHKDSPWEBPAGES, &q.DSPWEBPAGES_FLG},
            {CHKTOOLBAR, &q.DISPTOOLBAR2_FLG},
            {CHKTOEMAIL, &q.AUTOFILLTOEMAIL_FLG}};
}

void OptionsDialog::LoadData() {
    for (const auto& [box, field] : textFields()) box->setText(*field);
    for (const auto& [check, flag] : flagFields()) check->setChecked(*flag);
    Edit19->setText(Quillon1->BACKGRD_PICTURE);
}

void OptionsDialog::SaveData() {
    for (const auto& [box, field] : textFields()) *field = box->text();
    for (const auto& [check, flag] : flagFields()) *flag = check->isChecked();
    Quillon1->BACKGRD_PICTURE = Edit19->text();
    // Loads the picture after its name has been stored.
    loadBackgroundPicture();
}

void OptionsDialog::loadBackgroundPicture() {
    const QString fileName = Edit19->text().trimmed();
    // A name that is empty or does not point to an existing file is skipped without a report; only
    // an existing file that fails to decode is reported.
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) return;
    QImageReader reader(fileName);
    // The reader is kept as a variable so its errorString can describe a failure.
    const QImage picture = reader.read();
    if (picture.isNull()) {
        quillon::DialogService::instance().showError(
            this, QString("The picture \"%1\" could not be loaded: %2")
                      .arg(fileName, reader.errorString()));
        return;
    }
    Quillon1->setBackgroundPicture(QPixmap::fromImage(picture));
}

void OptionsDialog::SaveBtnClick() {
    // Styles saves only the style; General or EMail saves the boxes of both tabs and the toolbar
    // switch; on Backup only SaveOptions runs.
    if (TabControl1->currentWidget() == TabItem1) saveSelectedStyle();
    if (TabControl1->currentWidget() == TabItem2 || TabControl1->currentWidget() == TabItem3) {
        SaveData();
        Quillon1->showSiteToolbar(CHKTOOLBAR->isChecked());
    }
    Quillon1->SaveOptions();
    // The window closes after every Save, whichever tab is shown.
    close();
}
