/*
 * A dialog that renames or deletes the bookmark tile selected in the main window, handing both
 * jobs to the bookmarks window's RenameFavorite and DeleteFavorite. Each time the program shows
 * it, it takes the main window's style and reads the selected tile into `target`. OK renames that
 * target and updates the kept copy, while Delete asks, deletes and closes the dialog. The
 * constructor records the dialog in the global DelRenFav1 pointer.
 */
#include "collections/delrenfav1.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "collections/bookmarks1.h"
#include "help/helpwin1.h"
#include "mainwindow/quillon1.h"
#include "platform/tiles/tile_list.h"
#include "tables/opener.h"

TDelRenFav1* DelRenFav1 = nullptr;

TDelRenFav1::TDelRenFav1(QWidget* parent) : QDialog(parent) {
    DelRenFav1 = this;
    // Besides taking the main window's style at each showing, the dialog follows later style
    // changes whenever a main window exists at construction.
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
    // Only OK answers Enter in the name box; the other buttons never become the default when they
    // take focus.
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

void TDelRenFav1::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only shows requested by the program re-read the tile; a spontaneous show from the window
    // system, such as restoring it, keeps the name being typed.
    if (!event->spontaneous()) {
        wearMainStyle();
        FormShow();
    }
}

void TDelRenFav1::wearMainStyle() { setStyleSheet(Quillon1->styleSheet()); }

// The target is cleared first, so a favorite from an earlier showing never survives when no tile
// or an out-of-range index is selected; the box is then empty.
void TDelRenFav1::FormShow() {
    const quillon::TileList* tiles = Quillon1->TileList1;
    const int selected = tiles->selectedIndex();
    target.reset();
    if (selected >= 0 && selected < tiles->count())
        target = quillon::favoriteOf(tiles->tile(selected), Quillon1->BookMarkView->Folders);
    Edit1->setText(target ? target->name : QString());
    StatusLabel->clear();
}

// After a successful rename the kept copy takes the new name, and for a folder also its folder
// field, so a second rename or a delete in the same showing addresses the renamed row.
void TDelRenFav1::OKBtnClick() {
    if (!target) return;
    const QString name = Edit1->text();
    const TBookMarks1::RenameResult result = BookMarks1->RenameFavorite(*target, name);
    StatusLabel->setText(result.status);
    if (!result.renamed) return;
    target->name = name;
    if (target->kind == quillon::TileKind::Folder) target->folder = name;
}

void TDelRenFav1::DelFavBtnClick() {
    // The dialog closes with accept whether or not anything was deleted, even when the user
    // answered No.
    if (target) BookMarks1->DeleteFavorite(*target, this);
    accept();
}

void TDelRenFav1::CloseBtnClick() { reject(); }

void TDelRenFav1::HelpBtnClick() { THelpWin1::ShowHelp("deleting_and_renaming_favorites.htm"); }
