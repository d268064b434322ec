#include "collections/delrenfav1.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "help/helpwin1.h"
#include "mainwindow/quillon1.h"
#include "platform/tiles/tile_list.h"

TDelRenFav1* DelRenFav1 = nullptr;

namespace {

const QString kUrlSuffix = QStringLiteral(".Url");

}  // namespace

TDelRenFav1::TDelRenFav1(QWidget* parent) : QDialog(parent) {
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

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0, 1, 2);
    layout->addWidget(Edit1, 1, 0);
    layout->addWidget(OKBtn, 1, 1);
    layout->addWidget(Label2, 2, 0, Qt::AlignCenter);
    layout->addWidget(DelFavBtn, 3, 0, Qt::AlignLeft);
    layout->addWidget(CloseBtn, 4, 1);
    layout->addWidget(HelpBtn, 4, 0, Qt::AlignLeft);

    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(DelFavBtn, &QPushButton::clicked, this, [this] { DelFavBtnClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { CloseBtnClick(); });
    connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
}

void TDelRenFav1::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        wearMainStyle();
        FormShow();
    }
}

void TDelRenFav1::wearMainStyle() { setStyleSheet(Quillon1->styleSheet()); }

void TDelRenFav1::FormShow() {
    tileIndex = Quillon1->TileList1->selectedIndex();
    Edit1->setText(tileIndex == -1 ? QString() : Quillon1->TileList1->tile(tileIndex).notes);
}

void TDelRenFav1::OKBtnClick() {
    quillon::TileList* tiles = Quillon1->TileList1;
    if (tileIndex < 0 || tileIndex >= tiles->count()) return;
    if (!Edit1->text().contains(kUrlSuffix)) Edit1->setText(Edit1->text() + kUrlSuffix);
    tiles->setTileNotes(tileIndex, Edit1->text());
}

// A tile names an address or a folder, never a file: there is nothing to delete.
void TDelRenFav1::DelFavBtnClick() { accept(); }

void TDelRenFav1::CloseBtnClick() { reject(); }

void TDelRenFav1::HelpBtnClick() { THelpWin1::ShowHelp("deleting_and_renaming_favorites.htm"); }
