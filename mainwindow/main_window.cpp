/*
 * Builds the main window's controls and then connects them, with the constructor fixing the order:
 * toolbars, left panel, browser area and status bar first, then the wiring, then createWindow once
 * every control exists. The first showing the program itself triggers runs firstShowing once: it
 * places the window from the stored bounds, fills the bookmark tiles, opens the start pages and
 * leaves the history and lists trees until after the first painting. Closing runs saveOnClosing
 * once: it releases the tabs, makes sure the history is open, may offer to trim it and stores the
 * window bounds. The flags shownOnce_, closing_, historyOpened_ and noQuestions_ hold these steps
 * to one run each and tell them apart.
 */
#include "mainwindow/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include "collections/list_store.h"
#include "mainwindow/history_store.h"
#include "mainwindow/profile_text.h"
#include "mainwindow/window_bounds.h"
#include "platform/dialogs/dialog_service.h"
#include "platform/forms/elided_label.h"
#include "platform/forms/first_painting.h"
#include "platform/tiles/tile_list.h"
#include "settings/settings_store.h"
#include "tables/opener.h"

namespace {

// A history holding more than this many records makes closing ask about trimming: exactly 2000
// records raise no question, 2001 do.
constexpr int kHistoryTrimThreshold = 2000;
// How many of the oldest records a "yes" to the trim question asks the history store to drop.
constexpr int kHistoryTrimCount = 1000;

}  // namespace

// The stores are held by reference, so they must outlive the window. Each wire step connects
// controls that the build steps made, so building has to come first.
MainWindow::MainWindow(Stores stores, QWidget* parent)
    : QMainWindow(parent),
      historyStore_(stores.history),
      siteStore_(stores.sites),
      thumbStore_(stores.thumbs),
      settings_(stores.settings) {
    setObjectName("Quillon1");
    buildMainToolBar();
    buildSiteToolBar();
    buildLeftPanel();
    buildBrowserArea();
    buildStatusBar();
    wireBrowserTabs();
    wireHistory();
    wireListsTree();
    wireBookmarkTiles();
    wireSiteToolbar();
    wireThumbnails();
    wireDownloads();
    wireToolButtons();
    createWindow();
}

MainWindow::~MainWindow() = default;

// Buttons are added in call order, so the order of the calls is their left-to-right order.
// Qt::TabFocus keeps a click from taking keyboard focus, so typing stays in the address box. The
// caption also serves as the accessible name.
QPushButton* MainWindow::addToolButton(const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, mainToolBar_);
    button->setObjectName(name);
    button->setAccessibleName(caption);
    button->setFocusPolicy(Qt::TabFocus);
    mainToolBar_->addWidget(button);
    return button;
}

void MainWindow::buildMainToolBar() {
    mainToolBar_ = new QToolBar("ToolBar1", this);
    mainToolBar_->setObjectName("ToolBar1");
    mainToolBar_->setMovable(false);
    mainToolBar_->setFixedHeight(40);
    // Narrow side padding lets fifteen buttons fit beside the address box, whatever the style.
    mainToolBar_->setStyleSheet("QPushButton { padding-left: 6px; padding-right: 6px; }");
    addToolBar(Qt::TopToolBarArea, mainToolBar_);

    // NoInsert keeps Enter from adding typed text to the drop-down list. Expanding lets the box
    // take the width the buttons leave.
    addressBox_ = new QComboBox(mainToolBar_);
    addressBox_->setObjectName("Edit1");
    addressBox_->setAccessibleName("Address");
    addressBox_->setEditable(true);
    addressBox_->setInsertPolicy(QComboBox::NoInsert);
    addressBox_->setMinimumWidth(200);
    addressBox_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    mainToolBar_->addWidget(addressBox_);

    goButton_ = addToolButton("GoBtn", "Go");
    nextButton_ = addToolButton("NextBtn", "Next");
    priorButton_ = addToolButton("PriorBtn", "Prior");
    openButton_ = addToolButton("OpenBtn", "Open");
    listsButton_ = addToolButton("ListBtn", "Lists");
    thumbButton_ = addToolButton("ThumbBtn", "Thumb");
    addToButton_ = addToolButton("AddListBtn", "Add");
    sourceButton_ = addToolButton("SourceBtn", "Source");
    closeButton_ = addToolButton("DeleteBtn", "Close");
    passwordsButton_ = addToolButton("PasswordBtn", "Passwords");
    bookmarksButton_ = addToolButton("BookMarksBtn", "BookMarks");
    sendButton_ = addToolButton("SendPageBtn", "Send");
    sendButton_->setEnabled(false);

    // Shares the leftover width with the address box, so EMail, Options and Help sit at the right
    // end of the bar.
    auto* spacer = new QWidget(mainToolBar_);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    mainToolBar_->addWidget(spacer);
    mailButton_ = addToolButton("EMailBtn", "EMail");
    optionsButton_ = addToolButton("OptnBtn", "Options");
    helpButton_ = addToolButton("HelpBtn", "Help");
}

// The buttons that show other windows ask for them; the application shows them.
void MainWindow::wireToolButtons() {
    connect(listsButton_, &QPushButton::clicked, this, &MainWindow::listEditorRequested);
    connect(addToButton_, &QPushButton::clicked, this, &MainWindow::addToRequested);
    connect(passwordsButton_, &QPushButton::clicked, this, &MainWindow::passwordsRequested);
    connect(mailButton_, &QPushButton::clicked, this, &MainWindow::mailRequested);
    connect(optionsButton_, &QPushButton::clicked, this, &MainWindow::optionsRequested);
    // Help names the page to show, here the help index.
    connect(helpButton_, &QPushButton::clicked, this, [this] { emit helpRequested("index.htm"); });
    connect(bookmarksButton_, &QPushButton::clicked, this, &MainWindow::bookmarksRequested);
}

// The break puts this bar on its own row below the main toolbar. The bar starts hidden; the
// settings decide later whether it shows.
void MainWindow::buildSiteToolBar() {
    addToolBarBreak(Qt::TopToolBarArea);
    siteToolBar_ = new QToolBar("ToolBar2", this);
    siteToolBar_->setObjectName("ToolBar2");
    siteToolBar_->setMovable(false);
    addToolBar(Qt::TopToolBarArea, siteToolBar_);

    siteButtons_ = new QListWidget(siteToolBar_);
    siteButtons_->setObjectName("ListBox2");
    siteButtons_->setAccessibleName("Site toolbar");
    siteButtons_->setFrameShape(QFrame::NoFrame);
    siteButtons_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    siteToolBar_->addWidget(siteButtons_);

    siteToolBar_->hide();
}

// Tabs sit at the bottom. The order of the addPage calls sets the tab order: tiles, lists,
// thumbnails, history.
void MainWindow::buildLeftPanel() {
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName("Splitter1");
    splitter_->setChildrenCollapsible(false);

    leftPanel_ = new QTabWidget(splitter_);
    leftPanel_->setObjectName("TabControl1");
    leftPanel_->setTabPosition(QTabWidget::South);
    leftPanel_->setMinimumWidth(20);

    // Each content control is wrapped in a margin-free page, so the page, not the content, is what
    // the tab widget holds and what the *Page_ fields keep.
    auto addPage = [this](const QString& name, const QString& caption, QWidget* content) {
        auto* page = new QWidget;
        page->setObjectName(name);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content);
        leftPanel_->addTab(page, caption);
        return page;
    };

    tiles_ = new quillon::TileList;
    tiles_->setObjectName("TileList1");
    tiles_->setAccessibleName("Bookmark tiles");
    tilesPage_ = addPage("TabItem1", "Favorites", tiles_);

    listsTree_ = new QTreeView;
    listsTree_->setObjectName("TreeView1");
    listsTree_->setAccessibleName("Lists");
    listsTree_->setHeaderHidden(true);
    listsPage_ = addPage("TabItem2", "Lists", listsTree_);

    thumbnailList_ = new QListView;
    thumbnailList_->setObjectName("ListBox1");
    thumbnailList_->setAccessibleName("Thumbnails");
    thumbsPage_ = addPage("TabItem3", "Thumbs", thumbnailList_);

    historyTree_ = new QTreeView;
    historyTree_->setObjectName("TreeView2");
    historyTree_->setAccessibleName("History");
    historyTree_->setHeaderHidden(true);
    // Lets several history rows be selected at once.
    historyTree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    historyPage_ = addPage("TabItem4", "History", historyTree_);

    // The menu shown on a bookmark tile, holding rename and delete.
    tileMenu_ = new QMenu(this);
    tileMenu_->setObjectName("PopupMenu1");
    tileMenu_->addAction(renamePicture(), "Rename Favorite")->setObjectName("mnuRenameFav");
    tileMenu_->addAction(deletePicture(), "Delete Favorite")->setObjectName("mnuDelFav");
}

void MainWindow::buildBrowserArea() {
    auto* browserArea = new QWidget(splitter_);
    browserArea->setObjectName("BrowserArea");
    auto* layout = new QVBoxLayout(browserArea);
    layout->setContentsMargins(0, 0, 0, 0);

    browserTabs_ = new QTabWidget(browserArea);
    browserTabs_->setObjectName("TabControl2");
    browserTabs_->setAccessibleName("Browser tabs");
    browserTabs_->setTabPosition(QTabWidget::South);
    browserTabs_->setStyleSheet("QTabBar::tab { height: 24px; }");
    layout->addWidget(browserTabs_);

    // Lies over the browser area; laid out by hand in layOutBackground.
    backgroundPicture_ = new QLabel(browserArea);
    backgroundPicture_->setObjectName("Image3");
    backgroundPicture_->setAccessibleName("Background picture");
    backgroundPicture_->setScaledContents(true);
    backgroundPicture_->hide();

    // The left panel already has the splitter as parent. Adding both widgets here fixes their
    // positions: panel at index 0, browser area at 1. That is why the stretch factor goes to index
    // 1, so widening the window widens the browser and leaves the panel's width alone.
    splitter_->addWidget(leftPanel_);
    splitter_->addWidget(browserArea);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({350, 820});
    setCentralWidget(splitter_);
}

// The status text stretches, while the clock stays at the right as a permanent widget.
void MainWindow::buildStatusBar() {
    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName("StatusBar1");
    statusBar_->setFixedHeight(22);
    // Received texts (an account name) can be very long: they must not widen the window.
    statusLabel_ = new quillon::forms::ElidedLabel(statusBar_);
    statusLabel_->setObjectName("Label2");
    // The text itself is announced: a fixed name would hide it.
    statusLabel_->setAccessibleDescription("Page address");
    clockLabel_ = new QLabel(statusBar_);
    clockLabel_->setObjectName("Label1");
    // The text itself is announced: a fixed name would hide it.
    clockLabel_->setAccessibleDescription("Clock");
    clockLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    statusBar_->addWidget(statusLabel_, 1);
    statusBar_->addPermanentWidget(clockLabel_);
    setStatusBar(statusBar_);

    // The clock is refreshed once a second. firstShowing sets its text at once, so the label is
    // not empty for that first second.
    clockTimer_ = new QTimer(this);
    clockTimer_->setObjectName("Timer1");
    clockTimer_->setInterval(1000);
    connect(clockTimer_, &QTimer::timeout, this, [this] { showClock(); });
    clockTimer_->start();
}

void MainWindow::createWindow() {
    setWindowTitle("Quillon 6 for Linux");

    // A folder that cannot be made is not worth a message; the second is not tried then.
    QDir root(settings_.folders().data);
    // The folders are made inside the data folder. If EMailAttm can neither be found nor made,
    // Downloads is not tried.
    if (root.exists("EMailAttm") || root.mkdir("EMailAttm")) {
        if (!root.exists("Downloads")) root.mkdir("Downloads");
    }

    // The settings are followed before the thumbnails and the site toolbar are opened.
    followSettings();
    openThumbnails();
    // The history is read after the first showing: fillPanelsAfterShowing.
    openSiteToolbar();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A spontaneous show event comes from the window system, for example when the window is
    // restored. Only the first show the program itself triggers runs firstShowing, and shownOnce_
    // keeps it to once.
    if (!shownOnce_ && !event->spontaneous()) {
        shownOnce_ = true;
        quillon::guarded([this] { firstShowing(); });
    }
}

void MainWindow::firstShowing() {
    // The stored bounds pass through reachableBounds before the window is sized and moved.
    const QRect bounds = quillon::reachableBounds(settings_.settings().windowBounds);
    resize(bounds.size());
    move(bounds.topLeft());
    clockLabel_->setText(clockText());
    leftPanel_->setTabText(leftPanel_->indexOf(tilesPage_), "BookMarks");
    // The bookmark folders are loaded before the tiles, which show one folder level.
    loadBookmarkFolders();
    loadBookmarkTiles();
    leftPanel_->setCurrentWidget(tilesPage_);
    // The history and lists trees wait until the window has been painted, so the window appears
    // before they are read.
    quillon::afterFirstPainting(this,
                                [this] { quillon::guarded([this] { fillPanelsAfterShowing(); }); });
    // The number passed in is random, from 0 to 149.
    profileText_ = quillon::profileText(settings_.settings().deviceUserName,
                                        int(QRandomGenerator::global()->bounded(150)));
    openStartPages();
    // Focus goes to the address box last, after the start pages have opened.
    addressBox_->setFocus();
}

void MainWindow::fillPanelsAfterShowing() {
    // The history and the lists are read on workers; the panels are filled when the history's
    // tree is shown, and the lists tree when the lists are taken over.
    if (historyOpened_) {
        if (listStore_) listStore_->openOnWorker();
        emit panelsFilled();
        return;
    }
    openHistoryOnWorker([this] { emit panelsFilled(); });
    // Taking the lists over rebuilds the tree; when another window read them first, it did then.
    if (listStore_) listStore_->openOnWorker();
}

void MainWindow::openHistoryOnce() {
    // The flag is set before open is called, so every later call returns at once, whatever open
    // did.
    if (historyOpened_) return;
    historyOpened_ = true;
    historyStore_.open(settings_.folders().dataFile("History.cds"));
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    layOutBackground();
}

// Does nothing until both controls exist. Both are children of the browser area, so copying the
// tabs' geometry covers them exactly, and raise keeps the picture above the tabs.
void MainWindow::layOutBackground() {
    if (!browserTabs_ || !backgroundPicture_) return;
    backgroundPicture_->setGeometry(browserTabs_->geometry());
    backgroundPicture_->raise();
}

QString MainWindow::clockText() const {
    // The current locale's short date-and-time format.
    return QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
}

void MainWindow::showClock() { clockLabel_->setText(clockText()); }

void MainWindow::closeEvent(QCloseEvent* event) {
    // closing_ keeps the save and the closed signal to one run, even if close events repeat. The
    // event is always accepted, so nothing here can keep the window open.
    if (!closing_) {
        closing_ = true;
        quillon::guarded([this] { saveOnClosing(); });
        emit closed();
    }
    event->accept();
}

void MainWindow::closeWithoutQuestions() {
    // Set before close so that trimHistory skips its question.
    noQuestions_ = true;
    close();
}

void MainWindow::saveOnClosing() {
    // The tabs are released before anything else.
    releaseBrowserTabs();
    // Closed before its panels were filled, the history is still written back as usual.
    openHistoryOnce();
    trimHistory();
    // A window closed before its first showing (a signal at start-up) keeps its stored bounds.
    settings_.saveWindowBounds(shownOnce_ ? QRect(x(), y(), width(), height())
                                          : settings_.settings().windowBounds);
}

void MainWindow::trimHistory() {
    // Returns without asking when questions are off or the count is at or under the threshold.
    // With 2500 records the question is asked. Only an answer of No keeps the records; any other
    // answer asks the store to drop the 1000 oldest.
    if (noQuestions_ || historyStore_.count() <= kHistoryTrimThreshold) return;
    const auto answer = quillon::DialogService::instance().askWarning(
        this,
        "The History File is getting Full. Do You want to Delete the ealiest 1000 Records "
        "from the History File?");
    if (answer == quillon::DialogService::Answer::No) return;
    historyStore_.trimOldest(kHistoryTrimCount);
}

void MainWindow::showStatus(const QString& text) { statusLabel_->setText(text); }
