/*
 * Builds the bookmark store's own window: a toolbar of four buttons, a four-by-five tile grid run
 * by a BookmarkView, and a status line where the view reports bookmarks that did not open. The
 * constructor publishes the window in the global BookMarks1, builds the controls and makes the
 * view follow the store before the store's tables open, so anything the store signals while
 * opening already reaches the view. Each button and tile click runs through guarded. The handlers
 * add a folder or the main window's current page to the level the view shows, or open the help
 * page. Loading and selecting are passed on to the view.
 */
#include "collections/bookmarks1.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "collections/addfolder1.h"
#include "collections/bookmark_levels.h"
#include "collections/bookmark_store.h"
#include "help/helpwin1.h"
#include "mainwindow/quillon1.h"
#include "platform/tiles/tile_list.h"
#include "tables/opener.h"

// Set by the constructor and left as the way other code reaches this window.
TBookMarks1* BookMarks1 = nullptr;

TBookMarks1::TBookMarks1(quillon::BookmarkStore& shownStore, QWidget* parent, Bookmarks bookmarks)
    : QDialog(parent, Qt::Window),
      TileList1(new quillon::TileList(this)),
      BookMarkView(TileList1, quillon::BookmarkView::UpTileCaption::Dot),
      store(shownStore) {
    BookMarks1 = this;
    // Only when a main window exists does this window follow its style changes.
    if (Quillon1) Quillon1->FollowStyle(this, [this] { wearMainStyle(); });
    buildControls();
    BookMarkView.follow(store);
    store.openFolders();
    // With OpenLater the bookmarks table stays closed here and is opened afterwards by
    // OpenDataFile8.
    if (bookmarks == Bookmarks::OpenNow) store.openBookmarks();
}

void TBookMarks1::buildControls() {
    setObjectName("BookMarks1");
    setWindowTitle(
        "Internal BookMarks - BookMarks are easily Transferable to Other PCs and Devices "
        "running Quillon");
    resize(728, 480);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ToolBar1 = new QToolBar("ToolBar1", this);
    ToolBar1->setObjectName("ToolBar1");
    // autoDefault is turned off so that Enter in the dialog does not press a toolbar button.
    auto addButton = [this](const QString& name, const QString& caption) {
        auto* button = new QPushButton(caption, ToolBar1);
        button->setObjectName(name);
        button->setAutoDefault(false);
        ToolBar1->addWidget(button);
        return button;
    };
    AddFolderBtn = addButton("AddFolderBtn", "Add Folder");
    AddURLBtn = addButton("AddURLBtn", "Add URL");
    DeleteBtn = addButton("DeleteBtn", "Delete");
    HelpBtn = addButton("HelpBtn", "Help");
    layout->addWidget(ToolBar1);

    TileList1->setObjectName("TileList1");
    TileList1->setAccessibleName("Bookmark tiles");
    TileList1->setRows(4);
    TileList1->setColumns(5);
    layout->addWidget(TileList1, 1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    Label1 = new QLabel(StatusBar1);
    Label1->setObjectName("Label1");
    StatusBar1->addWidget(Label1, 1);
    // Bookmarks that fail to open from this window are reported in this window's label, not in the
    // main window's status line.
    BookMarkView.setStatusLabel(Label1);
    layout->addWidget(StatusBar1);

    // Turns a handler member into a slot that calls it on this window inside guarded, so each
    // button and the tile list get the same wrapping.
    const auto guardedCall = [this](void (TBookMarks1::*handler)()) {
        return [this, handler] { quillon::guarded([this, handler] { (this->*handler)(); }); };
    };
    connect(AddFolderBtn, &QPushButton::clicked, this,
            guardedCall(&TBookMarks1::AddFolderBtnClick));
    connect(AddURLBtn, &QPushButton::clicked, this, guardedCall(&TBookMarks1::AddURLBtnClick));
    connect(DeleteBtn, &QPushButton::clicked, this, guardedCall(&TBookMarks1::DeleteBtnClick));
    connect(HelpBtn, &QPushButton::clicked, this, guardedCall(&TBookMarks1::HelpBtnClick));
    connect(TileList1, &quillon::TileList::tileClicked, this,
            guardedCall(&TBookMarks1::TileList1TileClick));
}

void TBookMarks1::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore after minimizing; only
    // shows the program asks for reapply the main style.
    if (!event->spontaneous()) FormShow();
}

void TBookMarks1::FormShow() { wearMainStyle(); }

void TBookMarks1::wearMainStyle() { setStyleSheet(Quillon1->styleSheet()); }

void TBookMarks1::LoadBookMarks() { BookMarkView.LoadBookMarks(); }

void TBookMarks1::LoadBookMarkURLs() { BookMarkView.LoadBookMarkURLs(); }

void TBookMarks1::BookMarkSelected() { BookMarkView.BookMarkSelected(); }

void TBookMarks1::TileList1TileClick() {
    // Clicks on an empty list or with no tile selected do nothing.
    if (TileList1->count() > 0 && TileList1->selectedIndex() != -1) BookMarkSelected();
}

void TBookMarks1::AddFolderBtnClick() {
    AddFolder1->exec();
    // After the name dialog closes, the folder is added only while the main window's cancel flag
    // is clear.
    if (!Quillon1->CANCEL_FLG) AddFoldertoBookMarks();
}

void TBookMarks1::AddFoldertoBookMarks() {
    // The new folder goes under the level the view stands in, with the name the main window holds
    // after the dialog.
    const QString parent = BookMarkView.Folders.CURPARENT_FLDR;
    const QString name = Quillon1->CURRBOOKMK_FLDER;
    store.addFolder(parent, name);
}

void TBookMarks1::AddURLBtnClick() {
    // Follows the main window: with nothing at its top level there is nothing to add to.
    if (Quillon1->TileList1->count() > 0) AddURLtoBookMarks();
}

void TBookMarks1::AddURLtoBookMarks() {
    // A blank or whitespace-only address stores nothing and puts a status message in this window
    // instead.
    if (Quillon1->CURWIN_URL.trimmed().isEmpty()) {
        Label1->setText(quillon::kNoPageToAdd);
        return;
    }
    const quillon::FolderStack& folders = BookMarkView.Folders;
    // The bookmark is stored under the shown level's parent and folder, the same pair the view
    // reads bookmark tiles by.
    store.addBookmark(folders.parentName(), folders.CURPARENT_FLDR, Quillon1->CURWIN_URLNAME,
                      Quillon1->CURWIN_URL);
}

// Opens the help page for bookmarks.
void TBookMarks1::HelpBtnClick() { THelpWin1::ShowHelp("creating_and_using_book_marks.htm"); }
