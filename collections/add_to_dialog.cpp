#include "collections/add_to_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "collections/bookmark_store.h"
#include "collections/list_store.h"
#include "mainwindow/main_window.h"
#include "platform/forms/event_hook.h"
#include "tables/opener.h"

AddToDialog* AddFav1 = nullptr;

namespace {

// The status text naming a combo's choice; a combo without a chosen item names none.
QString choiceText(const QString& prefix, const QComboBox* combo, const QString& nothing) {
    return combo->currentIndex() < 0 ? nothing : prefix + combo->currentText();
}

bool sameItem(const QComboBox* combo, int index, const QString& text, const QVariant& parent,
              const QVariant& folder) {
    return combo->itemText(index) == text &&
           combo->itemData(index, AddToDialog::ParentFldrRole) == parent &&
           combo->itemData(index, AddToDialog::FolderRole) == folder;
}

}  // namespace

AddToDialog::AddToDialog(quillon::toolbar::SiteStore& sites, QWidget* parent)
    : QWidget(parent, Qt::Window), siteStore(sites) {
    AddFav1 = this;
    if (Quillon1) Quillon1->FollowStyle(this, [this] { wearMainStyle(); });
    setObjectName("AddFav1");
    setWindowTitle("Add to Favorites or List");
    resize(520, 250);
    buildControls();
    wireControls();
}

void AddToDialog::setListStore(quillon::ListStore& store) {
    listStore = &store;
    connect(&store, &quillon::ListStore::listsChanged, this,
            [this] { quillon::guarded([this] { refillListCombo(); }); });
    quillon::guarded([this] { refillListCombo(); });
}

void AddToDialog::buildControls() {
    GRPFAVLIST = new QGroupBox(" Select Favorites or List to Add Web Page URL ", this);
    GRPFAVLIST->setObjectName("GRPFAVLIST");
    RDLIST = new QRadioButton("URL Lists", GRPFAVLIST);
    RDLIST->setObjectName("RDLIST");
    RDBOOKMARK = new QRadioButton("URL BookMarks", GRPFAVLIST);
    RDBOOKMARK->setObjectName("RDBOOKMARK");
    RDTOOLBAR = new QRadioButton("URL Toolbar", GRPFAVLIST);
    RDTOOLBAR->setObjectName("RDTOOLBAR");

    CMBLIST = new QComboBox(GRPFAVLIST);
    CMBLIST->setObjectName("CMBLIST");
    CMBLIST->setAccessibleName("URL list");
    CMBBOOKMARKS = new QComboBox(GRPFAVLIST);
    CMBBOOKMARKS->setObjectName("CMBBOOKMARKS");
    CMBBOOKMARKS->setAccessibleName("Bookmark folder");
    for (QComboBox* combo : {CMBLIST, CMBBOOKMARKS}) {
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(20);
    }

    auto* choices = new QGridLayout(GRPFAVLIST);
    choices->addWidget(RDLIST, 0, 0);
    choices->addWidget(CMBLIST, 0, 1);
    choices->addWidget(RDBOOKMARK, 1, 0);
    choices->addWidget(CMBBOOKMARKS, 1, 1);
    choices->addWidget(RDTOOLBAR, 2, 0);
    choices->setColumnStretch(1, 1);

    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    // The text itself is announced: a fixed name would hide it.
    Label1->setAccessibleDescription("Status");
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setTextFormat(Qt::PlainText);

    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton("Cancel", this);
    CancelBtn->setObjectName("CancelBtn");
    HelpBtn = new QPushButton("Help", this);
    HelpBtn->setObjectName("HelpBtn");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GRPFAVLIST);
    layout->addWidget(Label1);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

void AddToDialog::wireControls() {
    const auto on = [this](auto* sender, auto signal, void (AddToDialog::*handler)()) {
        connect(sender, signal, this,
                [this, handler] { quillon::guarded([this, handler] { (this->*handler)(); }); });
    };
    on(OKBtn, &QPushButton::clicked, &AddToDialog::OKBtnClick);
    on(CancelBtn, &QPushButton::clicked, &AddToDialog::CancelBtnClick);
    on(HelpBtn, &QPushButton::clicked, &AddToDialog::HelpBtnClick);
    // Clicks only: a radio turned on from code keeps the status line.
    on(RDLIST, &QRadioButton::clicked, &AddToDialog::RDLISTClick);
    on(RDBOOKMARK, &QRadioButton::clicked, &AddToDialog::RDBOOKMARKClick);
    on(RDTOOLBAR, &QRadioButton::clicked, &AddToDialog::RDTOOLBARClick);
    on(CMBLIST, &QComboBox::currentIndexChanged, &AddToDialog::CMBLISTChange);
    on(CMBBOOKMARKS, &QComboBox::currentIndexChanged, &AddToDialog::CMBBOOKMARKSChange);

    const auto clicks = [this](QComboBox* combo, void (AddToDialog::*handler)()) {
        quillon::EventHook::install(combo, [this, handler](QEvent* event) {
            if (event->type() == QEvent::MouseButtonPress) (this->*handler)();
            return false;
        });
    };
    clicks(CMBLIST, &AddToDialog::CMBLISTClick);
    clicks(CMBBOOKMARKS, &AddToDialog::CMBBOOKMARKSClick);
}

void AddToDialog::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) quillon::guarded([this] { FormShow(); });
}

void AddToDialog::wearMainStyle() { setStyleSheet(Quillon1->styleSheet()); }

void AddToDialog::FormShow() {
    if (listStore) listStore->openOnce();
    // Drawn like the main window, whatever style that one wears.
    wearMainStyle();
    selectFirstItem(CMBLIST, &AddToDialog::CMBLISTChange);
    selectFirstItem(CMBBOOKMARKS, &AddToDialog::CMBBOOKMARKSChange);
    shownBefore = true;
}

void AddToDialog::selectFirstItem(QComboBox* combo, void (AddToDialog::*change)()) {
    if (combo->count() == 0) return;
    const bool moves = combo->currentIndex() != 0;
    combo->setCurrentIndex(0);
    // A combo fills with its first item already chosen; the first showing still reports it.
    if (!moves && !shownBefore) (this->*change)();
}

void AddToDialog::setStatus(const QString& text, QComboBox* source) {
    Label1->setText(text);
    statusSource = source;
}

void AddToDialog::CMBLISTChange() {
    setStatus(choiceText("Add to List - ", CMBLIST, "No List chosen"), CMBLIST);
}

void AddToDialog::CMBBOOKMARKSChange() {
    setStatus(choiceText("Add to BookMarks - ", CMBBOOKMARKS, "No BookMark Folder chosen"),
              CMBBOOKMARKS);
}

void AddToDialog::CMBLISTClick() { RDLIST->setChecked(true); }

void AddToDialog::CMBBOOKMARKSClick() { RDBOOKMARK->setChecked(true); }

void AddToDialog::RDLISTClick() { CMBLISTChange(); }

void AddToDialog::RDBOOKMARKClick() { CMBBOOKMARKSChange(); }

void AddToDialog::RDTOOLBARClick() {
    setStatus("Add to ToolBar " + Quillon1->shownPage().name, nullptr);
}

void AddToDialog::refillListCombo() {
    if (!listStore || !listStore->isOpen()) return;
    const QStringList names = listStore->listNames();
    RefillCombo(CMBLIST, [this, &names] {
        CMBLIST->clear();
        CMBLIST->addItems(names);
    });
}

void AddToDialog::setBookmarkStore(quillon::BookmarkStore& store) {
    bookmarkStore = &store;
    const auto refill = [this] { quillon::guarded([this] { refillFolderCombo(); }); };
    connect(&store, &quillon::BookmarkStore::changed, this, refill);
    connect(&store, &quillon::BookmarkStore::folderAdded, this, refill);
    refill();
}

void AddToDialog::refillFolderCombo() {
    if (!bookmarkStore) return;
    const QVector<quillon::FolderChoice> choices =
        bookmarkStore->folderChoices(Quillon1->FILE_DELIM);
    RefillCombo(CMBBOOKMARKS, [this, &choices] {
        CMBBOOKMARKS->clear();
        for (const quillon::FolderChoice& choice : choices) {
            CMBBOOKMARKS->addItem(choice.text);
            CMBBOOKMARKS->setItemData(CMBBOOKMARKS->count() - 1, choice.parent, ParentFldrRole);
            CMBBOOKMARKS->setItemData(CMBBOOKMARKS->count() - 1, choice.folder, FolderRole);
        }
    });
}

void AddToDialog::RefillCombo(QComboBox* combo, const std::function<void()>& fill) {
    const int shownIndex = combo->currentIndex();
    const QString shownText = combo->currentText();
    const QVariant shownParent = combo->currentData(ParentFldrRole);
    const QVariant shownFolder = combo->currentData(FolderRole);
    {
        const QSignalBlocker quiet(combo);
        fill();
        int index = -1;
        if (shownIndex >= 0) {
            // The same item nearest to where it stood, else whatever stands nearest there.
            for (int i = 0; i < combo->count(); ++i) {
                if (sameItem(combo, i, shownText, shownParent, shownFolder) &&
                    (index < 0 || qAbs(i - shownIndex) < qAbs(index - shownIndex)))
                    index = i;
            }
            if (index < 0) index = qMin(shownIndex, combo->count() - 1);
        }
        combo->setCurrentIndex(index);
    }
    const bool sameChoice =
        combo->currentIndex() >= 0 && shownIndex >= 0 &&
        sameItem(combo, combo->currentIndex(), shownText, shownParent, shownFolder);
    if (statusSource != combo || sameChoice) return;
    if (combo == CMBLIST)
        CMBLISTChange();
    else
        CMBBOOKMARKSChange();
}
