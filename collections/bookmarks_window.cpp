#include "collections/bookmarks_window.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "collections/bookmark_levels.h"
#include "collections/bookmark_store.h"
#include "collections/new_folder_dialog.h"
#include "help/help_window.h"
#include "mainwindow/main_window.h"
#include "platform/tiles/tile_list.h"
#include "tables/opener.h"

BookmarksWindow* BookMarks1 = nullptr;

BookmarksWindow::BookmarksWindow(quillon::BookmarkStore& shownStore, QWidget* parent,
                                 Bookmarks bookmarks)
    : QDialog(parent, Qt::Window),
      TileList1(new quillon::TileList(this)),
      BookMarkView(TileList1, quillon::BookmarkView::UpTileCaption::Dot),
      store(shownStore) {
    BookMarks1 = this;
    if (Quillon1) Quillon1->FollowStyle(this, [this] { wearMainStyle(); });
    buildControls();
    BookMarkView.follow(store);
    store.openFolders();
    if (bookmarks == Bookmarks::OpenNow) store.openBookmarks();
}

void BookmarksWindow::buildControls() {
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
    BookMarkView.setStatusLabel(Label1);
    layout->addWidget(StatusBar1);

    const auto guardedCall = [this](void (BookmarksWindow::*handler)()) {
        return [this, handler] { quillon::guarded([this, handler] { (this->*handler)(); }); };
    };
    connect(AddFolderBtn, &QPushButton::clicked, this,
            guardedCall(&BookmarksWindow::AddFolderBtnClick));
    connect(AddURLBtn, &QPushButton::clicked, this, guardedCall(&BookmarksWindow::AddURLBtnClick));
    connect(DeleteBtn, &QPushButton::clicked, this, guardedCall(&BookmarksWindow::DeleteBtnClick));
    connect(HelpBtn, &QPushButton::clicked, this, guardedCall(&BookmarksWindow::HelpBtnClick));
    connect(TileList1, &quillon::TileList::tileClicked, this,
            guardedCall(&BookmarksWindow::TileList1TileClick));
}

void BookmarksWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void BookmarksWindow::FormShow() { wearMainStyle(); }

void BookmarksWindow::wearMainStyle() { setStyleSheet(Quillon1->styleSheet()); }

void BookmarksWindow::LoadBookMarks() { BookMarkView.LoadBookMarks(); }

void BookmarksWindow::LoadBookMarkURLs() { BookMarkView.LoadBookMarkURLs(); }

void BookmarksWindow::BookMarkSelected() { BookMarkView.BookMarkSelected(); }

void BookmarksWindow::TileList1TileClick() {
    if (TileList1->count() > 0 && TileList1->selectedIndex() != -1) BookMarkSelected();
}

void BookmarksWindow::AddFolderBtnClick() {
    AddFolder1->exec();
    if (!Quillon1->CANCEL_FLG) AddFoldertoBookMarks();
}

void BookmarksWindow::AddFoldertoBookMarks() {
    const QString parent = BookMarkView.Folders.CURPARENT_FLDR;
    const QString name = Quillon1->CURRBOOKMK_FLDER;
    store.addFolder(parent, name);
}

void BookmarksWindow::AddURLBtnClick() {
    // Follows the main window: with nothing at its top level there is nothing to add to.
    if (Quillon1->tileCount() > 0) AddURLtoBookMarks();
}

void BookmarksWindow::AddURLtoBookMarks() {
    if (Quillon1->shownPage().address.trimmed().isEmpty()) {
        Label1->setText(quillon::kNoPageToAdd);
        return;
    }
    const quillon::FolderStack& folders = BookMarkView.Folders;
    store.addBookmark(folders.parentName(), folders.CURPARENT_FLDR, Quillon1->shownPage().name,
                      Quillon1->shownPage().address);
}

void BookmarksWindow::HelpBtnClick() { HelpWindow::ShowHelp("creating_and_using_book_marks.htm"); }
