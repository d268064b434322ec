#include "collections/new_folder_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "collections/bookmarks_window.h"
#include "help/help_window.h"
#include "mainwindow/main_window.h"
#include "platform/dialogs/dialog_service.h"
#include "settings/settings_store.h"
#include "settings/worn_style.h"

NewFolderDialog* AddFolder1 = nullptr;

NewFolderDialog::NewFolderDialog(QWidget* parent) : QDialog(parent) {
    AddFolder1 = this;
    setObjectName("AddFolder1");
    setWindowTitle("Add Folder");
    resize(381, 139);

    Label1 = new QLabel("Enter Name of Folder and Click OK", this);
    Label1->setObjectName("Label1");
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setAccessibleName("Folder name");
    Label1->setBuddy(Edit1);
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CloseBtn = new QPushButton("Close", this);
    CloseBtn->setObjectName("CloseBtn");
    CloseBtn->setAutoDefault(false);
    HelpBtn = new QPushButton("Help", this);
    HelpBtn->setObjectName("HelpBtn");
    HelpBtn->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CloseBtn);
    buttons->addWidget(HelpBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Edit1);
    layout->addWidget(Label2);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { CloseBtnClick(); });
    connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
}

void NewFolderDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void NewFolderDialog::setSettingsStore(quillon::SettingsStore& settings) {
    settings_ = &settings;
    quillon::followStyle(settings, this, [this] { wearMainStyle(); });
}

void NewFolderDialog::wearMainStyle() {
    if (settings_) setStyleSheet(settings_->styleSheet());
}

void NewFolderDialog::FormShow() {
    wearMainStyle();
    Edit1->clear();
    Edit1->setFocus();
    Label2->setText("Add Folder Name Entered Above to " +
                    BookMarks1->BookMarkView.Folders.CURPARENT_FLDR);
    Quillon1->CANCEL_FLG = true;
}

void NewFolderDialog::OKBtnClick() {
    if (Edit1->text().trimmed().isEmpty()) {
        quillon::DialogService::instance().showWarning(this,
                                                       " You Must Enter a BookMark Folder Name.");
        Edit1->setFocus();
        return;
    }
    Quillon1->CURRBOOKMK_FLDER = Edit1->text();
    Quillon1->CANCEL_FLG = false;
    accept();
}

void NewFolderDialog::CloseBtnClick() {
    Quillon1->CANCEL_FLG = true;
    reject();
}

void NewFolderDialog::HelpBtnClick() {
    HelpWindow::ShowHelp("creating_new_folders_for_favorit.htm");
}
