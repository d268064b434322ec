/*
 * A modal dialog that asks for the name of a new folder under a given parent folder. askName()
 * sets the destination text, clears the last answer and runs the dialog. OK keeps the typed name
 * and accepts, while Close or closing the window leaves no answer. Help is not handled here: it
 * emits helpRequested with the name of a help page. setSettingsStore() makes the dialog take and
 * follow the settings' style sheet.
 */
#include "collections/new_folder_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "platform/dialogs/dialog_service.h"
#include "settings/settings_store.h"
#include "settings/worn_style.h"

NewFolderDialog::NewFolderDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("AddFolder1");
    setWindowTitle("Add Folder");
    resize(381, 139);

    auto* promptLabel = new QLabel("Enter Name of Folder and Click OK", this);
    promptLabel->setObjectName("Label1");
    nameBox_ = new QLineEdit(this);
    nameBox_->setObjectName("Edit1");
    nameBox_->setAccessibleName("Folder name");
    promptLabel->setBuddy(nameBox_);
    destinationLabel_ = new QLabel(this);
    destinationLabel_->setObjectName("Label2");
    auto* okButton = new QPushButton("OK", this);
    okButton->setObjectName("OKBtn");
    // OK is the default so Enter submits, and the other buttons are not auto-default, so Enter
    // never presses them while they have focus.
    okButton->setDefault(true);
    auto* closeButton = new QPushButton("Close", this);
    closeButton->setObjectName("CloseBtn");
    closeButton->setAutoDefault(false);
    auto* helpButton = new QPushButton("Help", this);
    helpButton->setObjectName("HelpBtn");
    helpButton->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(closeButton);
    buttons->addWidget(helpButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(promptLabel);
    layout->addWidget(nameBox_);
    layout->addWidget(destinationLabel_);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(okButton, &QPushButton::clicked, this, [this] { okButtonClicked(); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QPushButton::clicked, this,
            [this] { emit helpRequested("creating_new_folders_for_favorit.htm"); });
}

std::optional<QString> NewFolderDialog::askName(const QString& parentFolder) {
    destinationLabel_->setText("Add Folder Name Entered Above to " + parentFolder);
    // The reset makes a closed dialog return no value rather than the name from an earlier call.
    answer_.reset();
    exec();
    return answer_;
}

void NewFolderDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    wearMainStyle();
    // Only shows the program asks for reach this point, so each askName() starts with an empty
    // box.
    nameBox_->clear();
    nameBox_->setFocus();
}

void NewFolderDialog::setSettingsStore(quillon::SettingsStore& settings) {
    settings_ = &settings;
    quillon::followStyle(settings, this, [this] { wearMainStyle(); });
}

void NewFolderDialog::wearMainStyle() {
    if (settings_) setStyleSheet(settings_->styleSheet());
}

void NewFolderDialog::okButtonClicked() {
    // A name of blanks alone is refused, but a name that is accepted is returned as typed, so "
    // Work " keeps its blanks.
    if (nameBox_->text().trimmed().isEmpty()) {
        quillon::DialogService::instance().showWarning(this,
                                                       " You Must Enter a BookMark Folder Name.");
        nameBox_->setFocus();
        return;
    }
    answer_ = nameBox_->text();
    accept();
}
