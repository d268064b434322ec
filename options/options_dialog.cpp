#include "options/options_dialog.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "collections/add_to_dialog.h"
#include "collections/bookmark_store.h"
#include "collections/list_store.h"
#include "help/help_window.h"
#include "mainwindow/main_window.h"
#include "platform/link/app_profile.h"
#include "platform/link/manager.h"
#include "tables/opener.h"

OptionsDialog* SetOptn1 = nullptr;

OptionsDialog::OptionsDialog(quillon::thumbs::ThumbStore& thumbs, QWidget* parent)
    : QWidget(parent, Qt::Window), thumbStore(thumbs) {
    SetOptn1 = this;
    setObjectName("SetOptn1");
    setWindowTitle("Set Options");
    resize(640, 620);

    buildToolBar();
    buildTabControl();
    buildStylesTab();
    buildGeneralTab();
    buildEMailTab();
    buildBackupTab();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar1);
    layout->addWidget(TabControl1, 1);
    TabControl1->setCurrentWidget(TabItem2);

    FormCreate();

    connect(SaveBtn, &QPushButton::clicked, this,
            [this] { quillon::guarded([this] { SaveBtnClick(); }); });
    connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
    connect(ConnectBtn, &QPushButton::clicked, this,
            [this] { quillon::guarded([this] { ConnectBtnClick(); }); });
    connect(SendBtn, &QPushButton::clicked, this, [this] { SendBtnClick(); });
    // Keyboard choices preview like clicks; a click on the selected item previews it again.
    const auto preview = [this] { quillon::guarded([this] { ListBox1ItemClick(); }); };
    connect(ListBox1, &QListWidget::itemClicked, this, preview);
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this, preview] {
        // The grid colour reads the current row: it must never name an unselected item.
        if (ListBox1->selectedItems().isEmpty()) ListBox1->setCurrentRow(-1);
        preview();
    });
    Edit1->installEventFilter(this);
    Edit19->installEventFilter(this);
    wireBackupTab();
}

void OptionsDialog::FormCreate() {
    for (int row = 0; row < ListBox1->count(); ++row) {
        if (ListBox1->item(row)->text() == Quillon1->STYLE_NAME) {
            ListBox1->setCurrentRow(row);
            return;
        }
    }
    ListBox1->setCurrentRow(-1);
}

void OptionsDialog::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) quillon::guarded([this] { FormShow(); });
}

void OptionsDialog::FormShow() {
    LoadData();
    ListBox2->clear();
    ListBox3->clear();
    // Undoes an unsaved preview; a style file that cannot be read leaves the dialog unstyled,
    // as it leaves the main window.
    if (!previewStyle(Quillon1->STYLE_PATH + Quillon1->FILE_DELIM + Quillon1->STYLE_NAME))
        previewNoStyle();
    refillCheckLists();
}

namespace {

QListWidgetItem* addUntickedItem(QListWidget* list, const QString& text) {
    auto* item = new QListWidgetItem(text, list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    return item;
}

}  // namespace

void OptionsDialog::setListStore(quillon::ListStore& store) {
    listStore = &store;
    connect(&store, &quillon::ListStore::listsChanged, this, [this] {
        // A hidden dialog fills its check lists when it is shown.
        if (isVisible()) quillon::guarded([this] { refillListChecks(); });
    });
}

void OptionsDialog::refillCheckLists() {
    listStore->openOnce();
    refillListChecks();
    refillFolderChoices();
}

void OptionsDialog::setBookmarkStore(quillon::BookmarkStore& store) {
    bookmarkStore = &store;
    const auto refill = [this] {
        // A hidden dialog fills its check lists when it is shown.
        if (isVisible()) quillon::guarded([this] { refillFolderChoices(); });
    };
    connect(&store, &quillon::BookmarkStore::changed, this, refill);
    connect(&store, &quillon::BookmarkStore::folderAdded, this, refill);
}

void OptionsDialog::refillListChecks() {
    QStringList ticked;
    for (int i = 0; i < ListBox3->count(); ++i) {
        if (ListBox3->item(i)->checkState() == Qt::Checked) ticked << ListBox3->item(i)->text();
    }
    ListBox3->clear();
    for (const QString& name : listStore->listNames()) {
        QListWidgetItem* item = addUntickedItem(ListBox3, name);
        if (ticked.contains(name)) item->setCheckState(Qt::Checked);
    }
}

void OptionsDialog::refillFolderChoices() {
    const auto folderOf = [](const QListWidgetItem* item) {
        return QStringList{item->data(AddToDialog::ParentFldrRole).toString(),
                           item->data(AddToDialog::FolderRole).toString()};
    };
    QList<QStringList> ticked;
    for (int i = 0; i < ListBox2->count(); ++i) {
        if (ListBox2->item(i)->checkState() == Qt::Checked) ticked << folderOf(ListBox2->item(i));
    }
    ListBox2->clear();
    if (!bookmarkStore) return;
    for (const quillon::FolderChoice& choice : bookmarkStore->folderChoices(Quillon1->FILE_DELIM)) {
        QListWidgetItem* item = addUntickedItem(ListBox2, choice.text);
        item->setData(AddToDialog::ParentFldrRole, choice.parent);
        item->setData(AddToDialog::FolderRole, choice.folder);
        if (ticked.contains(folderOf(item))) item->setCheckState(Qt::Checked);
    }
}

bool OptionsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == Edit1) {
            quillon::guarded([this] { Edit1DblClick(); });
            return true;
        }
        if (watched == Edit19) {
            quillon::guarded([this] { Edit19DblClick(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OptionsDialog::HelpBtnClick() { HelpWindow::ShowHelp("set_quillon_option.htm"); }
