/*
 * A window where the current page is added to a URL list, a bookmark folder or the site toolbar,
 * chosen with three radio buttons, two combos and a status line. The stores are attached after
 * construction; each setter fills its combo at once and then refills it on the store's signals
 * through refillCombo. refillCombo keeps the previous choice and rewrites the status only when it
 * named that combo. The first showing from code opens the list store, takes the main style and
 * reports each combo's first item. Every handler runs inside quillon::guarded.
 */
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
#include "platform/forms/event_hook.h"
#include "settings/settings_store.h"
#include "settings/worn_style.h"
#include "tables/opener.h"

namespace {

// The status text naming a combo's choice; a combo without a chosen item names none.
QString choiceText(const QString& prefix, const QComboBox* combo, const QString& nothing) {
    // An empty or cleared combo has index -1 and yields `nothing`. Otherwise the prefix is joined
    // to the chosen text, e.g. "Add to List - " and "Work" give "Add to List - Work".
    return combo->currentIndex() < 0 ? nothing : prefix + combo->currentText();
}

// List combo items carry no role data, so both sides hold invalid QVariants, which compare equal;
// only the text then decides.
bool sameItem(const QComboBox* combo, int index, const QString& text, const QVariant& parent,
              const QVariant& folder) {
    return combo->itemText(index) == text &&
           combo->itemData(index, quillon::kFolderParentRole) == parent &&
           combo->itemData(index, quillon::kFolderNameRole) == folder;
}

}  // namespace

// `sites` is kept as a reference and must outlive the dialog. Qt::Window makes this a top-level
// window even when it has a parent.
AddToDialog::AddToDialog(quillon::toolbar::SiteStore& sites, QWidget* parent)
    : QWidget(parent, Qt::Window), siteStore_(sites) {
    setObjectName("AddFav1");
    setWindowTitle("Add to Favorites or List");
    resize(520, 250);
    buildControls();
    wireControls();
}

// The first refill returns early while the store is not open, so the list combo can stay empty
// until the store reports listsChanged.
void AddToDialog::setListStore(quillon::ListStore& store) {
    listStore_ = &store;
    connect(&store, &quillon::ListStore::listsChanged, this,
            [this] { quillon::guarded([this] { refillListCombo(); }); });
    quillon::guarded([this] { refillListCombo(); });
}

void AddToDialog::buildControls() {
    auto* destinationGroup = new QGroupBox(" Select Favorites or List to Add Web Page URL ", this);
    destinationGroup->setObjectName("GRPFAVLIST");
    listChoice_ = new QRadioButton("URL Lists", destinationGroup);
    listChoice_->setObjectName("RDLIST");
    folderChoice_ = new QRadioButton("URL BookMarks", destinationGroup);
    folderChoice_->setObjectName("RDBOOKMARK");
    toolbarChoice_ = new QRadioButton("URL Toolbar", destinationGroup);
    toolbarChoice_->setObjectName("RDTOOLBAR");

    listCombo_ = new QComboBox(destinationGroup);
    listCombo_->setObjectName("CMBLIST");
    listCombo_->setAccessibleName("URL list");
    folderCombo_ = new QComboBox(destinationGroup);
    folderCombo_->setObjectName("CMBBOOKMARKS");
    folderCombo_->setAccessibleName("Bookmark folder");
    // A fixed minimum of 20 characters keeps the combos' width from following their item lengths.
    for (QComboBox* combo : {listCombo_, folderCombo_}) {
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(20);
    }

    auto* choices = new QGridLayout(destinationGroup);
    choices->addWidget(listChoice_, 0, 0);
    choices->addWidget(listCombo_, 0, 1);
    choices->addWidget(folderChoice_, 1, 0);
    choices->addWidget(folderCombo_, 1, 1);
    choices->addWidget(toolbarChoice_, 2, 0);
    choices->setColumnStretch(1, 1);

    statusLabel_ = new QLabel(this);
    statusLabel_->setObjectName("Label1");
    // The text itself is announced: a fixed name would hide it.
    statusLabel_->setAccessibleDescription("Status");
    statusLabel_->setAlignment(Qt::AlignCenter);
    statusLabel_->setTextFormat(Qt::PlainText);

    auto* okButton = new QPushButton("OK", this);
    okButton->setObjectName("OKBtn");
    okButton->setDefault(true);
    auto* cancelButton = new QPushButton("Cancel", this);
    cancelButton->setObjectName("CancelBtn");
    auto* helpButton = new QPushButton("Help", this);
    helpButton->setObjectName("HelpBtn");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    buttons->addWidget(helpButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(destinationGroup);
    layout->addWidget(statusLabel_);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // OK adds the page and leaves the dialog open; Cancel only closes the window, it does not
    // destroy it.
    connect(okButton, &QPushButton::clicked, this,
            [this] { quillon::guarded([this] { addCurrentPage(); }); });
    connect(cancelButton, &QPushButton::clicked, this, &QWidget::close);
    connect(helpButton, &QPushButton::clicked, this,
            [this] { emit helpRequested("creating_and_using_favorites.htm"); });
}

void AddToDialog::wireControls() {
    // The helper wraps a member handler in guarded; the member pointer is captured by value, so
    // one helper serves all five connections.
    const auto on = [this](auto* sender, auto signal, void (AddToDialog::*handler)()) {
        connect(sender, signal, this,
                [this, handler] { quillon::guarded([this, handler] { (this->*handler)(); }); });
    };
    // Clicks only: a radio turned on from code keeps the status line.
    on(listChoice_, &QRadioButton::clicked, &AddToDialog::listChosen);
    on(folderChoice_, &QRadioButton::clicked, &AddToDialog::folderChosen);
    on(toolbarChoice_, &QRadioButton::clicked, &AddToDialog::toolbarChosen);
    // Index changes also report, but refillCombo blocks signals while it refills, so a refill does
    // not call these handlers.
    on(listCombo_, &QComboBox::currentIndexChanged, &AddToDialog::listChosen);
    on(folderCombo_, &QComboBox::currentIndexChanged, &AddToDialog::folderChosen);

    // A click on a combo turns its radio on.
    const auto clicks = [](QComboBox* combo, QRadioButton* choice) {
        // The hook returns false, so the press still reaches the combo and opens it. setChecked
        // does not emit clicked, so the press alone does not touch the status line.
        quillon::EventHook::install(combo, [choice](QEvent* event) {
            if (event->type() == QEvent::MouseButtonPress) choice->setChecked(true);
            return false;
        });
    };
    clicks(listCombo_, listChoice_);
    clicks(folderCombo_, folderChoice_);
}

void AddToDialog::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only shows requested from code run takeFirstItems; shows the window system sends
    // (spontaneous ones) leave the selection and status untouched.
    if (!event->spontaneous()) quillon::guarded([this] { takeFirstItems(); });
}

void AddToDialog::setSettingsStore(quillon::SettingsStore& settings) {
    settings_ = &settings;
    quillon::followStyle(settings, this, [this] { wearMainStyle(); });
}

void AddToDialog::wearMainStyle() {
    if (settings_) setStyleSheet(settings_->styleSheet());
}

// The list store is opened before the first items are selected, so its lists can already be in the
// combo.
void AddToDialog::takeFirstItems() {
    if (listStore_) listStore_->openOnce();
    // Drawn like the main window, whatever style that one wears.
    wearMainStyle();
    selectFirstItem(listCombo_, &AddToDialog::listChosen);
    selectFirstItem(folderCombo_, &AddToDialog::folderChosen);
    shownBefore_ = true;
}

// setCurrentIndex emits nothing when the index is already 0, so on the first showing the handler
// is called directly. On later showings with the index unchanged, the status line stays as the
// user left it. When the index does move, the currentIndexChanged connection reports the change.
void AddToDialog::selectFirstItem(QComboBox* combo, void (AddToDialog::*change)()) {
    if (combo->count() == 0) return;
    const bool moves = combo->currentIndex() != 0;
    combo->setCurrentIndex(0);
    // A combo fills with its first item already chosen; the first showing still reports it.
    if (!moves && !shownBefore_) (this->*change)();
}

void AddToDialog::setStatus(const QString& text, QComboBox* source) {
    statusLabel_->setText(text);
    // The source is remembered so that refillCombo knows whether the status line depends on that
    // combo.
    statusSource_ = source;
}

void AddToDialog::listChosen() {
    setStatus(choiceText("Add to List - ", listCombo_, "No List chosen"), listCombo_);
}

void AddToDialog::folderChosen() {
    setStatus(choiceText("Add to BookMarks - ", folderCombo_, "No BookMark Folder chosen"),
              folderCombo_);
}

// The status names no combo, so refills of either combo leave it alone.
void AddToDialog::toolbarChosen() { setStatus("Add to ToolBar " + currentPage().name, nullptr); }

quillon::CurrentPage AddToDialog::currentPage() const {
    // Without a page source the default CurrentPage is used, so the toolbar text ends with an
    // empty name.
    return currentPage_ ? currentPage_() : quillon::CurrentPage{};
}

void AddToDialog::refillListCombo() {
    // Returns without change when no store is set or the store is not open.
    if (!listStore_ || !listStore_->isOpen()) return;
    const QStringList names = listStore_->listNames();
    refillCombo(listCombo_, [this, &names] {
        listCombo_->clear();
        listCombo_->addItems(names);
    });
}

void AddToDialog::setBookmarkStore(quillon::BookmarkStore& store) {
    bookmarkStore_ = &store;
    const auto refill = [this] { quillon::guarded([this] { refillFolderCombo(); }); };
    connect(&store, &quillon::BookmarkStore::changed, this, refill);
    connect(&store, &quillon::BookmarkStore::folderAdded, this, refill);
    refill();
}

void AddToDialog::refillFolderCombo() {
    if (!bookmarkStore_) return;
    const QVector<quillon::FolderChoice> choices = bookmarkStore_->folderChoices("/");
    refillCombo(folderCombo_, [this, &choices] {
        folderCombo_->clear();
        for (const quillon::FolderChoice& choice : choices) {
            folderCombo_->addItem(choice.text);
            // count() - 1 is the item just added; it receives its folder row's parent and folder
            // names under the two roles.
            folderCombo_->setItemData(folderCombo_->count() - 1, choice.parent,
                                      quillon::kFolderParentRole);
            folderCombo_->setItemData(folderCombo_->count() - 1, choice.folder,
                                      quillon::kFolderNameRole);
        }
    });
}

// The shown item is captured before `fill`, because fill's clear() erases it.
void AddToDialog::refillCombo(QComboBox* combo, const std::function<void()>& fill) {
    const int shownIndex = combo->currentIndex();
    const QString shownText = combo->currentText();
    const QVariant shownParent = combo->currentData(quillon::kFolderParentRole);
    const QVariant shownFolder = combo->currentData(quillon::kFolderNameRole);
    {
        // Signals are blocked because clear() and the additions would report index changes and run
        // the handlers in the middle of the refill.
        const QSignalBlocker quiet(combo);
        fill();
        int index = -1;
        // A combo that had no choice before (-1) is left without one afterwards.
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
    // True only when the same item is chosen again after the refill.
    const bool sameChoice =
        combo->currentIndex() >= 0 && shownIndex >= 0 &&
        sameItem(combo, combo->currentIndex(), shownText, shownParent, shownFolder);
    // The status is rewritten only when it named this combo and the choice changed; a combo that
    // empties reports "No List chosen" or "No BookMark Folder chosen".
    if (statusSource_ != combo || sameChoice) return;
    if (combo == listCombo_)
        listChosen();
    else
        folderChosen();
}
