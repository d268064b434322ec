/*
 * Builds the options dialog, wires its buttons and style list, and keeps the bookmark-folder and
 * URL-list check lists in step with their stores. The constructor builds the tool bar and tab
 * control before the tabs that fill them, selects the saved style, and only then connects signals.
 * A show made by the program reloads the boxes from the settings, previews the saved style again,
 * and refills both check lists from fresh. While the dialog is hidden, store changes are ignored;
 * while it is visible, they refill only the list that changed and keep its ticks. The event filter
 * turns double-clicks on the download-folder and picture boxes into the choosers.
 */
#include "options/options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "collections/bookmark_levels.h"
#include "collections/bookmark_store.h"
#include "collections/list_store.h"
#include "platform/link/service/device_link.h"
#include "settings/settings_store.h"
#include "settings/worn_style.h"
#include "tables/opener.h"

OptionsDialog::OptionsDialog(quillon::SettingsStore& settings, quillon::thumbs::ThumbStore& thumbs,
                             QWidget* parent)
    : QWidget(parent, Qt::Window), settings_(settings), thumbStore_(thumbs) {
    setObjectName("SetOptn1");
    setWindowTitle("Set Options");
    resize(640, 620);

    // The tab control must exist before the build*Tab calls, which lay out into its pages.
    buildToolBar();
    buildTabControl();
    buildStylesTab();
    buildGeneralTab();
    buildEMailTab();
    buildBackupTab();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolBar_);
    layout->addWidget(tabs_, 1);
    // Opens on General when constructed; later shows keep whichever tab was last open.
    showTab(Tab::General);

    // Runs before the style list's signals are connected, so this selection triggers no preview.
    selectSavedStyle();

    connect(saveButton_, &QPushButton::clicked, this,
            [this] { quillon::guarded([this] { save(); }); });
    connect(helpButton_, &QPushButton::clicked, this,
            [this] { emit helpRequested("set_quillon_option.htm"); });
    connect(connectButton_, &QPushButton::clicked, this,
            [this] { quillon::guarded([this] { connectDevices(); }); });
    connect(sendButton_, &QPushButton::clicked, this, [this] { sendToDevice(); });
    // Keyboard choices preview like clicks; a click on the selected item previews it again.
    const auto preview = [this] { quillon::guarded([this] { previewSelectedStyle(); }); };
    connect(styleList_, &QListWidget::itemClicked, this, preview);
    connect(styleList_, &QListWidget::itemSelectionChanged, this, [this, preview] {
        // The current row must never name an unselected item.
        if (styleList_->selectedItems().isEmpty()) styleList_->setCurrentRow(-1);
        preview();
    });
    // A site added to the site toolbar shows it: the switch says so at once.
    connect(&settings_, &quillon::SettingsStore::changed, this,
            [this] { siteToolbarCheck_->setChecked(settings_.settings().showSiteToolbar); });
    // Lets eventFilter see double-clicks on these two boxes.
    downloadFolderBox_->installEventFilter(this);
    pictureBox_->installEventFilter(this);
    wireBackupTab();
}

void OptionsDialog::selectSavedStyle() {
    // indexOf gives -1 for a style name not in the list, which clears the current row.
    styleList_->setCurrentRow(int(quillon::styleNames().indexOf(settings_.settings().styleName)));
}

// Depends on the tab indexes following the order of Tab, as buildTabControl adds them.
OptionsDialog::Tab OptionsDialog::currentTab() const { return Tab(tabs_->currentIndex()); }

void OptionsDialog::showTab(Tab tab) { tabs_->setCurrentIndex(int(tab)); }

void OptionsDialog::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous shows, such as a window restored by the system, skip the reload, so unsaved
    // edits survive; only shows made by the program reload.
    if (!event->spontaneous()) quillon::guarded([this] { showing(); });
}

void OptionsDialog::showing() {
    showSettings(settings_.settings());
    // Cleared first, so the refills below find no ticks to carry over and a fresh show starts with
    // every item unticked.
    folderChecks_->clear();
    listChecks_->clear();
    // Undoes an unsaved preview; a style file that cannot be read leaves the dialog unstyled,
    // as it leaves the other windows.
    if (!previewStyle(settings_.settings().styleName)) previewNoStyle();
    refillCheckLists();
}

namespace {

QListWidgetItem* addUntickedItem(QListWidget* list, const QString& text) {
    auto* item = new QListWidgetItem(text, list);
    // Adds the user-checkable flag to the item's default flags.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    return item;
}

}  // namespace

void OptionsDialog::setListStore(quillon::ListStore& store) {
    listStore_ = &store;
    connect(&store, &quillon::ListStore::listsChanged, this, [this] {
        // A hidden dialog fills its check lists when it is shown.
        if (isVisible()) quillon::guarded([this] { refillListChecks(); });
    });
}

void OptionsDialog::refillCheckLists() {
    // Dereferences listStore_ without a check, so setListStore must be called before the dialog is
    // first shown.
    listStore_->openOnce();
    refillListChecks();
    refillFolderChoices();
}

void OptionsDialog::setBookmarkStore(quillon::BookmarkStore& store) {
    bookmarkStore_ = &store;
    const auto refill = [this] {
        // A hidden dialog fills its check lists when it is shown.
        if (isVisible()) quillon::guarded([this] { refillFolderChoices(); });
    };
    connect(&store, &quillon::BookmarkStore::changed, this, refill);
    connect(&store, &quillon::BookmarkStore::folderAdded, this, refill);
}

void OptionsDialog::refillListChecks() {
    // Ticks are remembered by text: if several lists share a name and one of them was ticked, all
    // of them come back ticked.
    QStringList ticked;
    for (int i = 0; i < listChecks_->count(); ++i) {
        if (listChecks_->item(i)->checkState() == Qt::Checked)
            ticked << listChecks_->item(i)->text();
    }
    listChecks_->clear();
    for (const QString& name : listStore_->listNames()) {
        QListWidgetItem* item = addUntickedItem(listChecks_, name);
        if (ticked.contains(name)) item->setCheckState(Qt::Checked);
    }
}

void OptionsDialog::refillFolderChoices() {
    const auto folderOf = [](const QListWidgetItem* item) {
        // A folder is known by its parent and name together, so same-named folders under different
        // parents keep separate ticks.
        return QStringList{item->data(quillon::kFolderParentRole).toString(),
                           item->data(quillon::kFolderNameRole).toString()};
    };
    QList<QStringList> ticked;
    for (int i = 0; i < folderChecks_->count(); ++i) {
        if (folderChecks_->item(i)->checkState() == Qt::Checked)
            ticked << folderOf(folderChecks_->item(i));
    }
    folderChecks_->clear();
    // Cleared even without a store, so with no bookmark store the list stays empty.
    if (!bookmarkStore_) return;
    for (const quillon::FolderChoice& choice : bookmarkStore_->folderChoices("/")) {
        QListWidgetItem* item = addUntickedItem(folderChecks_, choice.text);
        item->setData(quillon::kFolderParentRole, choice.parent);
        item->setData(quillon::kFolderNameRole, choice.folder);
        if (ticked.contains(folderOf(item))) item->setCheckState(Qt::Checked);
    }
}

bool OptionsDialog::eventFilter(QObject* watched, QEvent* event) {
    // Consumes only double-clicks on the two boxes (returns true), so the line edit's own
    // double-click handling does not run; every other event passes on.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == downloadFolderBox_) {
            quillon::guarded([this] { chooseDownloadFolder(); });
            return true;
        }
        if (watched == pictureBox_) {
            quillon::guarded([this] { choosePicture(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OptionsDialog::connectDevices() {
    // Without a device link, Connect does nothing.
    if (deviceLink_) deviceLink_->findDevices();
}
