// The controls of the options dialog, tab by tab.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "options/options_dialog.h"
#include "platform/forms/form_parts.h"
#include "settings/worn_style.h"

namespace {

using quillon::forms::addLabelledBox;
using quillon::forms::newBox;
using quillon::forms::newButton;
using quillon::forms::newCheckBox;

// Single selection only moves the highlight; the ticks, which addUntickedItem makes checkable, are
// independent of it.
QListWidget* newCheckList(const QString& name, const QString& accessibleName) {
    auto* list = new QListWidget;
    list->setObjectName(name);
    list->setAccessibleName(accessibleName);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// Pages are appended, so the order of the calls decides each tab's index.
QWidget* addTab(QTabWidget* tabs, const QString& name, const QString& caption) {
    auto* page = new QWidget;
    page->setObjectName(name);
    tabs->addTab(page, caption);
    return page;
}

}  // namespace

void OptionsDialog::buildToolBar() {
    // "ToolBar1" serves as both the window title and the object name.
    toolBar_ = new QToolBar("ToolBar1", this);
    toolBar_->setObjectName("ToolBar1");
    toolBar_->setMovable(false);
    saveButton_ = newButton("SaveBtn", "Save");
    helpButton_ = newButton("HelpBtn", "Help");
    toolBar_->addWidget(saveButton_);
    // The expanding spacer keeps Save at the start of the bar and pushes Help to its far end.
    auto* spacer = new QWidget(toolBar_);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolBar_->addWidget(spacer);
    toolBar_->addWidget(helpButton_);
}

void OptionsDialog::buildTabControl() {
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("TabControl1");
    tabs_->setTabPosition(QTabWidget::South);
    // In the order of Tab.
    stylesTab_ = addTab(tabs_, "TabItem1", "Styles");
    generalTab_ = addTab(tabs_, "TabItem2", "General");
    mailTab_ = addTab(tabs_, "TabItem3", "EMail");
    backupTab_ = addTab(tabs_, "TabItem4", "Backup");
}

void OptionsDialog::buildStylesTab() {
    styleList_ = new QListWidget(stylesTab_);
    styleList_->setObjectName("ListBox1");
    styleList_->setAccessibleName("Styles");
    styleList_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Row i holds the i-th entry of styleNames(); selectSavedStyle's indexOf depends on this.
    styleList_->addItems(quillon::styleNames());
    auto* layout = new QVBoxLayout(stylesTab_);
    layout->addWidget(styleList_);
}

void OptionsDialog::buildGeneralTab() {
    auto* boxes = new QGridLayout;
    // Grid rows: 0 download folder, 1 to 5 start pages, 6 picture, 7 and 8 check boxes, 9 network
    // user.
    downloadFolderBox_ = addLabelledBox(boxes, 0, "Edit1", "DownLoad Folder:");
    downloadFolderBox_->setToolTip("Double-click to choose a folder");
    for (int i = 0; i < int(startPageBoxes_.size()); ++i) {
        // Box i goes to row 1+i and is named Edit(2+i): box 0 is Edit2 on row 1, box 4 is Edit6 on
        // row 5.
        startPageBoxes_[i] = addLabelledBox(boxes, 1 + i, QString("Edit%1").arg(2 + i),
                                            QString("StartUp WebPage %1:").arg(1 + i));
    }
    pictureBox_ = addLabelledBox(boxes, 6, "Edit19", "StartUp Picture:");
    pictureBox_->setToolTip("Double-click to choose a picture");
    startPagesCheck_ = newCheckBox("CHKDSPWEBPAGES", "Display Web Page Startups when App Runs");
    siteToolbarCheck_ = newCheckBox("CHKTOOLBAR", "Display WebSite Toolbar");
    // Both check boxes sit in column 1, the column that stretches.
    boxes->addWidget(startPagesCheck_, 7, 1);
    boxes->addWidget(siteToolbarCheck_, 8, 1);
    deviceUserBox_ = addLabelledBox(boxes, 9, "Edit7", "Network User:");
    boxes->setColumnStretch(1, 1);

    connectButton_ = newButton("ConnectBtn", "Connect");
    deviceBox_ = new QComboBox;
    deviceBox_->setObjectName("CMBUSERS");
    deviceBox_->setAccessibleName("Devices");
    // Editable with NoInsert: the user can type a name, but pressing Enter adds no entry to the
    // list.
    deviceBox_->setEditable(true);
    deviceBox_->setInsertPolicy(QComboBox::NoInsert);
    folderChecks_ = newCheckList("ListBox2", "Bookmark folders");
    listChecks_ = newCheckList("ListBox3", "URL lists");
    sendButton_ = newButton("SendBtn", "Send");
    // Starts disabled; a canSendChanged signal from the device link turns it on.
    sendButton_->setEnabled(false);

    auto* device = new QHBoxLayout;
    device->addWidget(connectButton_);
    device->addWidget(deviceBox_, 1);
    device->addWidget(sendButton_);
    auto* lists = new QGridLayout;
    auto* foldersLabel = new QLabel("Bookmark Folders");
    // The buddies tie each caption to its check list for focus and accessibility.
    foldersLabel->setBuddy(folderChecks_);
    auto* listsLabel = new QLabel("URL Lists");
    listsLabel->setBuddy(listChecks_);
    lists->addWidget(foldersLabel, 0, 0);
    lists->addWidget(listsLabel, 0, 1);
    lists->addWidget(folderChecks_, 1, 0);
    lists->addWidget(listChecks_, 1, 1);

    auto* layout = new QVBoxLayout(generalTab_);
    layout->addLayout(boxes);
    layout->addLayout(device);
    // Stretch 1 gives the check lists all the spare height of the tab.
    layout->addLayout(lists, 1);
}

void OptionsDialog::buildEMailTab() {
    auto* grid = new QGridLayout;
    senderBox_ = addLabelledBox(grid, 0, "Edit8", "From EMail Address:");
    auto* toLabel = new QLabel("To EMail Addresses:");
    // The caption spans both columns on row 1; the ten boxes below it fill column 1, rows 2 to 11.
    grid->addWidget(toLabel, 1, 0, 1, 2);
    for (int i = 0; i < int(recipientBoxes_.size()); ++i) {
        // Boxes 0 to 9 are named Edit9 to Edit18.
        QLineEdit* box = newBox(QString("Edit%1").arg(9 + i));
        box->setAccessibleName(QString("To EMail Address %1").arg(1 + i));
        grid->addWidget(box, 2 + i, 1);
        recipientBoxes_[i] = box;
    }
    // Focus given through the caption goes to the first recipient box.
    toLabel->setBuddy(recipientBoxes_[0]);
    grid->setColumnStretch(1, 1);
    autoFillCheck_ =
        newCheckBox("CHKTOEMAIL", "Automatically Fill To EMail Address with above Addresses");

    auto* layout = new QVBoxLayout(mailTab_);
    layout->addLayout(grid);
    layout->addWidget(autoFillCheck_);
    layout->addStretch();
}

void OptionsDialog::buildBackupTab() {
    backupChoices_ = new QGroupBox(" Backup or Restore All Files ");
    backupChoices_->setObjectName("GroupBox1");
    backupChoice_ = new QRadioButton("Backup All BookMarks, List, and ThumbNail Files");
    backupChoice_->setObjectName("RDBACKREST1");
    // Checked from the start, matching the button's first caption "Backup".
    backupChoice_->setChecked(true);
    restoreChoice_ = new QRadioButton("Restore All BookMarks, List, and ThumbNail Files");
    restoreChoice_->setObjectName("RDBACKREST2");
    auto* choices = new QVBoxLayout(backupChoices_);
    choices->addWidget(backupChoice_);
    choices->addWidget(restoreChoice_);

    backupButton_ = newButton("BackRestBtn", "Backup");
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    progressPanel_ = frame;
    progressPanel_->setObjectName("Panel1");
    progressLabel_ = new QLabel("Copying Files");
    progressLabel_->setObjectName("Label10");
    auto* panelLayout = new QHBoxLayout(progressPanel_);
    panelLayout->addWidget(progressLabel_);
    // Hidden until runBackupOrRestore shows it for a run.
    progressPanel_->hide();

    auto* layout = new QVBoxLayout(backupTab_);
    layout->addWidget(backupChoices_);
    // AlignLeft keeps the button at its natural width instead of stretching it across the tab.
    layout->addWidget(backupButton_, 0, Qt::AlignLeft);
    layout->addWidget(progressPanel_);
    layout->addStretch();
}
