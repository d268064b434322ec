#include "collections/tile_edit_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "collections/bookmarks_window.h"
#include "help/help_window.h"
#include "mainwindow/main_window.h"
#include "platform/tiles/tile_list.h"
#include "tables/opener.h"

TileEditDialog* DelRenFav1 = nullptr;

TileEditDialog::TileEditDialog(QWidget* parent) : QDialog(parent) {
    DelRenFav1 = this;
    if (Quillon1) Quillon1->FollowStyle(this, [this] { wearMainStyle(); });
    setObjectName("DelRenFav1");
    setWindowTitle("Rename or Delete Favorite");
    resize(409, 165);

    Label1 = new QLabel("Rename Favorite", this);
    Label1->setObjectName("Label1");
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setAccessibleName("Favorite name");
    Label1->setBuddy(Edit1);
    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    Label2 = new QLabel("- Or -", this);
    Label2->setObjectName("Label2");
    DelFavBtn = new QPushButton("Delete", this);
    DelFavBtn->setObjectName("DelFavBtn");
    DelFavBtn->setAutoDefault(false);
    CloseBtn = new QPushButton("Close", this);
    CloseBtn->setObjectName("CloseBtn");
    CloseBtn->setAutoDefault(false);
    HelpBtn = new QPushButton("Help", this);
    HelpBtn->setObjectName("HelpBtn");
    HelpBtn->setAutoDefault(false);
    StatusLabel = new QLabel(this);
    StatusLabel->setObjectName("StatusLabel");
    StatusLabel->setAccessibleDescription("Status");
    StatusLabel->setTextFormat(Qt::PlainText);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0, 1, 2);
    layout->addWidget(Edit1, 1, 0);
    layout->addWidget(OKBtn, 1, 1);
    layout->addWidget(Label2, 2, 0, Qt::AlignCenter);
    layout->addWidget(DelFavBtn, 3, 0, Qt::AlignLeft);
    layout->addWidget(CloseBtn, 4, 1);
    layout->addWidget(HelpBtn, 4, 0, Qt::AlignLeft);
    layout->addWidget(StatusLabel, 5, 0, 1, 2);

    connect(OKBtn, &QPushButton::clicked, this,
            [this] { quillon::guarded([this] { OKBtnClick(); }); });
    connect(DelFavBtn, &QPushButton::clicked, this,
            [this] { quillon::guarded([this] { DelFavBtnClick(); }); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { CloseBtnClick(); });
    connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
}

void TileEditDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        wearMainStyle();
        FormShow();
    }
}

void TileEditDialog::wearMainStyle() { setStyleSheet(Quillon1->styleSheet()); }

void TileEditDialog::FormShow() {
    target = Quillon1->selectedTile();
    Edit1->setText(target ? target->name : QString());
    StatusLabel->clear();
}

void TileEditDialog::OKBtnClick() {
    if (!target) return;
    const QString name = Edit1->text();
    const BookmarksWindow::RenameResult result = BookMarks1->RenameFavorite(*target, name);
    StatusLabel->setText(result.status);
    if (!result.renamed) return;
    target->name = name;
    if (target->kind == quillon::TileKind::Folder) target->folder = name;
}

void TileEditDialog::DelFavBtnClick() {
    if (target) BookMarks1->DeleteFavorite(*target, this);
    accept();
}

void TileEditDialog::CloseBtnClick() { reject(); }

void TileEditDialog::HelpBtnClick() { HelpWindow::ShowHelp("deleting_and_renaming_favorites.htm"); }
