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

namespace {

using quillon::forms::addLabelledBox;
using quillon::forms::newBox;
using quillon::forms::newButton;
using quillon::forms::newCheckBox;

QListWidget* newCheckList(const QString& name, const QString& accessibleName) {
    auto* list = new QListWidget;
    list->setObjectName(name);
    list->setAccessibleName(accessibleName);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

QWidget* addTab(QTabWidget* tabs, const QString& name, const QString& caption) {
    auto* page = new QWidget;
    page->setObjectName(name);
    tabs->addTab(page, caption);
    return page;
}

}  // namespace

void OptionsDialog::buildToolBar() {
    ToolBar1 = new QToolBar("ToolBar1", this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setMovable(false);
    SaveBtn = newButton("SaveBtn", "Save");
    HelpBtn = newButton("HelpBtn", "Help");
    ToolBar1->addWidget(SaveBtn);
    auto* spacer = new QWidget(ToolBar1);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ToolBar1->addWidget(spacer);
    ToolBar1->addWidget(HelpBtn);
}

void OptionsDialog::buildTabControl() {
    TabControl1 = new QTabWidget(this);
    TabControl1->setObjectName("TabControl1");
    TabControl1->setTabPosition(QTabWidget::South);
    TabItem1 = addTab(TabControl1, "TabItem1", "Styles");
    TabItem2 = addTab(TabControl1, "TabItem2", "General");
    TabItem3 = addTab(TabControl1, "TabItem3", "EMail");
    TabItem4 = addTab(TabControl1, "TabItem4", "Backup");
}

void OptionsDialog::buildStylesTab() {
    ListBox1 = new QListWidget(TabItem1);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setAccessibleName("Styles");
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->addItems({"Air.Style", "Amakrits.Style", "AquaGraphite.style", "Blend.Style",
                        "Dark.style", "FMX.Platform.iOS.style", "FMX.Platform.Mac.style",
                        "FMX.Platform.Win.style", "GoldenGraphite.style", "iOS.Style",
                        "iOSNative.Style", "Light.Style", "Mac.Style", "MacBlue.Style",
                        "MacGraphite.Style", "RubyGraphite.style", "Windows7.Style", "None"});
    auto* layout = new QVBoxLayout(TabItem1);
    layout->addWidget(ListBox1);
}

void OptionsDialog::buildGeneralTab() {
    auto* boxes = new QGridLayout;
    Edit1 = addLabelledBox(boxes, 0, "Edit1", "DownLoad Folder:");
    Edit1->setToolTip("Double-click to choose a folder");
    QLineEdit** startPages[] = {&Edit2, &Edit3, &Edit4, &Edit5, &Edit6};
    for (int i = 0; i < 5; ++i) {
        *startPages[i] = addLabelledBox(boxes, 1 + i, QString("Edit%1").arg(2 + i),
                                        QString("StartUp WebPage %1:").arg(1 + i));
    }
    Edit19 = addLabelledBox(boxes, 6, "Edit19", "StartUp Picture:");
    Edit19->setToolTip("Double-click to choose a picture");
    CHKDSPWEBPAGES = newCheckBox("CHKDSPWEBPAGES", "Display Web Page Startups when App Runs");
    CHKTOOLBAR = newCheckBox("CHKTOOLBAR", "Display WebSite Toolbar");
    boxes->addWidget(CHKDSPWEBPAGES, 7, 1);
    boxes->addWidget(CHKTOOLBAR, 8, 1);
    Edit7 = addLabelledBox(boxes, 9, "Edit7", "Network User:");
    boxes->setColumnStretch(1, 1);

    ConnectBtn = newButton("ConnectBtn", "Connect");
    CMBUSERS = new QComboBox;
    CMBUSERS->setObjectName("CMBUSERS");
    CMBUSERS->setAccessibleName("Devices");
    CMBUSERS->setEditable(true);
    CMBUSERS->setInsertPolicy(QComboBox::NoInsert);
    ListBox2 = newCheckList("ListBox2", "Bookmark folders");
    ListBox3 = newCheckList("ListBox3", "URL lists");
    SendBtn = newButton("SendBtn", "Send");
    SendBtn->setEnabled(false);

    auto* device = new QHBoxLayout;
    device->addWidget(ConnectBtn);
    device->addWidget(CMBUSERS, 1);
    device->addWidget(SendBtn);
    auto* lists = new QGridLayout;
    auto* foldersLabel = new QLabel("Bookmark Folders");
    foldersLabel->setBuddy(ListBox2);
    auto* listsLabel = new QLabel("URL Lists");
    listsLabel->setBuddy(ListBox3);
    lists->addWidget(foldersLabel, 0, 0);
    lists->addWidget(listsLabel, 0, 1);
    lists->addWidget(ListBox2, 1, 0);
    lists->addWidget(ListBox3, 1, 1);

    auto* layout = new QVBoxLayout(TabItem2);
    layout->addLayout(boxes);
    layout->addLayout(device);
    layout->addLayout(lists, 1);
}

void OptionsDialog::buildEMailTab() {
    auto* grid = new QGridLayout;
    Edit8 = addLabelledBox(grid, 0, "Edit8", "From EMail Address:");
    auto* toLabel = new QLabel("To EMail Addresses:");
    grid->addWidget(toLabel, 1, 0, 1, 2);
    QLineEdit** recipients[] = {&Edit9,  &Edit10, &Edit11, &Edit12, &Edit13,
                                &Edit14, &Edit15, &Edit16, &Edit17, &Edit18};
    for (int i = 0; i < 10; ++i) {
        QLineEdit* box = newBox(QString("Edit%1").arg(9 + i));
        box->setAccessibleName(QString("To EMail Address %1").arg(1 + i));
        grid->addWidget(box, 2 + i, 1);
        *recipients[i] = box;
    }
    toLabel->setBuddy(Edit9);
    grid->setColumnStretch(1, 1);
    CHKTOEMAIL =
        newCheckBox("CHKTOEMAIL", "Automatically Fill To EMail Address with above Addresses");

    auto* layout = new QVBoxLayout(TabItem3);
    layout->addLayout(grid);
    layout->addWidget(CHKTOEMAIL);
    layout->addStretch();
}

void OptionsDialog::buildBackupTab() {
    GroupBox1 = new QGroupBox(" Backup or Restore All Files ");
    GroupBox1->setObjectName("GroupBox1");
    RDBACKREST1 = new QRadioButton("Backup All BookMarks, List, and ThumbNail Files");
    RDBACKREST1->setObjectName("RDBACKREST1");
    RDBACKREST1->setChecked(true);
    RDBACKREST2 = new QRadioButton("Restore All BookMarks, List, and ThumbNail Files");
    RDBACKREST2->setObjectName("RDBACKREST2");
    auto* choices = new QVBoxLayout(GroupBox1);
    choices->addWidget(RDBACKREST1);
    choices->addWidget(RDBACKREST2);

    BackRestBtn = newButton("BackRestBtn", "Backup");
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    Panel1 = frame;
    Panel1->setObjectName("Panel1");
    Label10 = new QLabel("Copying Files");
    Label10->setObjectName("Label10");
    auto* panelLayout = new QHBoxLayout(Panel1);
    panelLayout->addWidget(Label10);
    Panel1->hide();

    auto* layout = new QVBoxLayout(TabItem4);
    layout->addWidget(GroupBox1);
    layout->addWidget(BackRestBtn, 0, Qt::AlignLeft);
    layout->addWidget(Panel1);
    layout->addStretch();
}
