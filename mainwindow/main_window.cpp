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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/first_painting.h"
#include "app/forms.h"
#include "app/startup_report.h"
#include "collections/list_store.h"
#include "mainwindow/history_store.h"
#include "mainwindow/profile_text.h"
#include "mainwindow/window_bounds.h"
#include "platform/dialogs/dialog_service.h"
#include "platform/forms/elided_label.h"
#include "platform/tiles/tile_list.h"
#include "settings/settings_store.h"
#include "tables/opener.h"

MainWindow* Quillon1 = nullptr;

namespace {

constexpr int kHistoryTrimThreshold = 2000;
constexpr int kHistoryTrimCount = 1000;

}  // namespace

MainWindow::MainWindow(Stores stores, QWidget* parent)
    : QMainWindow(parent),
      historyStore(stores.history),
      siteStore(stores.sites),
      thumbStore(stores.thumbs),
      settings_(stores.settings) {
    Quillon1 = this;
    setObjectName("Quillon1");
    buildToolBar1();
    buildToolBar2();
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
    createDeviceLink();
    FormCreate();
}

MainWindow::~MainWindow() = default;

QPushButton* MainWindow::addToolButton(const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, ToolBar1);
    button->setObjectName(name);
    button->setAccessibleName(caption);
    button->setFocusPolicy(Qt::TabFocus);
    ToolBar1->addWidget(button);
    return button;
}

void MainWindow::buildToolBar1() {
    ToolBar1 = new QToolBar("ToolBar1", this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setMovable(false);
    ToolBar1->setFixedHeight(40);
    // Narrow side padding lets fifteen buttons fit beside the address box, whatever the style.
    ToolBar1->setStyleSheet("QPushButton { padding-left: 6px; padding-right: 6px; }");
    addToolBar(Qt::TopToolBarArea, ToolBar1);

    Edit1 = new QComboBox(ToolBar1);
    Edit1->setObjectName("Edit1");
    Edit1->setAccessibleName("Address");
    Edit1->setEditable(true);
    Edit1->setInsertPolicy(QComboBox::NoInsert);
    Edit1->setMinimumWidth(200);
    Edit1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ToolBar1->addWidget(Edit1);

    GoBtn = addToolButton("GoBtn", "Go");
    NextBtn = addToolButton("NextBtn", "Next");
    PriorBtn = addToolButton("PriorBtn", "Prior");
    OpenBtn = addToolButton("OpenBtn", "Open");
    ListBtn = addToolButton("ListBtn", "Lists");
    ThumbBtn = addToolButton("ThumbBtn", "Thumb");
    AddListBtn = addToolButton("AddListBtn", "Add");
    SourceBtn = addToolButton("SourceBtn", "Source");
    DeleteBtn = addToolButton("DeleteBtn", "Close");
    PasswordBtn = addToolButton("PasswordBtn", "Passwords");
    BookMarksBtn = addToolButton("BookMarksBtn", "BookMarks");
    SendPageBtn = addToolButton("SendPageBtn", "Send");
    SendPageBtn->setEnabled(false);

    auto* spacer = new QWidget(ToolBar1);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ToolBar1->addWidget(spacer);
    EMailBtn = addToolButton("EMailBtn", "EMail");
    OptnBtn = addToolButton("OptnBtn", "Options");
    HelpBtn = addToolButton("HelpBtn", "Help");

    connect(ListBtn, &QPushButton::clicked, this, [this] { ListBtnClick(); });
    connect(AddListBtn, &QPushButton::clicked, this, [this] { AddListBtnClick(); });
    connect(PasswordBtn, &QPushButton::clicked, this, [this] { PasswordBtnClick(); });
    connect(EMailBtn, &QPushButton::clicked, this, [this] { EMailBtnClick(); });
    connect(OptnBtn, &QPushButton::clicked, this, [this] { OptnBtnClick(); });
    connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
    connect(BookMarksBtn, &QPushButton::clicked, this, [this] { BookMarksBtnClick(); });
}

void MainWindow::buildToolBar2() {
    addToolBarBreak(Qt::TopToolBarArea);
    ToolBar2 = new QToolBar("ToolBar2", this);
    ToolBar2->setObjectName("ToolBar2");
    ToolBar2->setMovable(false);
    addToolBar(Qt::TopToolBarArea, ToolBar2);

    ListBox2 = new QListWidget(ToolBar2);
    ListBox2->setObjectName("ListBox2");
    ListBox2->setAccessibleName("Site toolbar");
    ListBox2->setFrameShape(QFrame::NoFrame);
    ListBox2->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ToolBar2->addWidget(ListBox2);

    Memo1 = new QPlainTextEdit(ToolBar2);
    Memo1->setObjectName("Memo1");
    Memo1->setVisible(false);
    ToolBar2->hide();
}

void MainWindow::buildLeftPanel() {
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName("Splitter1");
    Splitter1->setChildrenCollapsible(false);

    TabControl1 = new QTabWidget(Splitter1);
    TabControl1->setObjectName("TabControl1");
    TabControl1->setTabPosition(QTabWidget::South);
    TabControl1->setMinimumWidth(20);

    auto addPage = [this](const QString& name, const QString& caption, QWidget* content) {
        auto* page = new QWidget;
        page->setObjectName(name);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content);
        TabControl1->addTab(page, caption);
        return page;
    };

    TileList1 = new quillon::TileList;
    TileList1->setObjectName("TileList1");
    TileList1->setAccessibleName("Bookmark tiles");
    TabItem1 = addPage("TabItem1", "Favorites", TileList1);

    TreeView1 = new QTreeView;
    TreeView1->setObjectName("TreeView1");
    TreeView1->setAccessibleName("Lists");
    TreeView1->setHeaderHidden(true);
    TabItem2 = addPage("TabItem2", "Lists", TreeView1);

    ListBox1 = new QListView;
    ListBox1->setObjectName("ListBox1");
    ListBox1->setAccessibleName("Thumbnails");
    TabItem3 = addPage("TabItem3", "Thumbs", ListBox1);

    TreeView2 = new QTreeView;
    TreeView2->setObjectName("TreeView2");
    TreeView2->setAccessibleName("History");
    TreeView2->setHeaderHidden(true);
    TreeView2->setSelectionMode(QAbstractItemView::ExtendedSelection);
    TabItem4 = addPage("TabItem4", "History", TreeView2);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    PopupMenu1->addAction(renamePicture(), "Rename Favorite")->setObjectName("mnuRenameFav");
    PopupMenu1->addAction(deletePicture(), "Delete Favorite")->setObjectName("mnuDelFav");
}

void MainWindow::buildBrowserArea() {
    auto* browserArea = new QWidget(Splitter1);
    browserArea->setObjectName("BrowserArea");
    auto* layout = new QVBoxLayout(browserArea);
    layout->setContentsMargins(0, 0, 0, 0);

    TabControl2 = new QTabWidget(browserArea);
    TabControl2->setObjectName("TabControl2");
    TabControl2->setAccessibleName("Browser tabs");
    TabControl2->setTabPosition(QTabWidget::South);
    TabControl2->setStyleSheet("QTabBar::tab { height: 24px; }");
    layout->addWidget(TabControl2);

    // Lies over the browser area; laid out by hand in FormResize.
    Image3 = new QLabel(browserArea);
    Image3->setObjectName("Image3");
    Image3->setAccessibleName("Background picture");
    Image3->setScaledContents(true);
    Image3->hide();

    Splitter1->addWidget(TabControl1);
    Splitter1->addWidget(browserArea);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({350, 820});
    setCentralWidget(Splitter1);
}

void MainWindow::buildStatusBar() {
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setFixedHeight(22);
    // Received texts (an account name) can be very long: they must not widen the window.
    Label2 = new quillon::forms::ElidedLabel(StatusBar1);
    Label2->setObjectName("Label2");
    // The text itself is announced: a fixed name would hide it.
    Label2->setAccessibleDescription("Page address");
    Label1 = new QLabel(StatusBar1);
    Label1->setObjectName("Label1");
    // The text itself is announced: a fixed name would hide it.
    Label1->setAccessibleDescription("Clock");
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StatusBar1->addWidget(Label2, 1);
    StatusBar1->addPermanentWidget(Label1);
    setStatusBar(StatusBar1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();
}

void MainWindow::FormCreate() {
    setWindowTitle("Quillon 6 for Linux");
    CURRBOOKMK_FLDER.clear();
    WKCOUNT = 0;
    CURWIN_URLNAME.clear();
    CURWIN_URL.clear();

    // A folder that cannot be made is not worth a message; the second is not tried then.
    QDir root(settings_.folders().data);
    if (root.exists("EMailAttm") || root.mkdir("EMailAttm")) {
        if (!root.exists("Downloads")) root.mkdir("Downloads");
    }

    RUNLIST_FLG = false;
    WKTHMB_INDX = 0;

    followSettings();
    OpenDataFile3();
    // The history is read after the first showing: FillPanelsAfterShowing.
    OpenDataFile9();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shownOnce && !event->spontaneous()) {
        shownOnce = true;
        quillon::guarded([this] { FormShow(); });
    }
}

void MainWindow::FormShow() {
    const QRect bounds = quillon::reachableBounds(settings_.settings().windowBounds);
    resize(bounds.size());
    move(bounds.topLeft());
    Label1->setText(clockText());
    TabControl1->setTabText(TabControl1->indexOf(TabItem1), "BookMarks");
    LoadBookMarks();
    LoadBookMarkURLs();
    TabControl1->setCurrentWidget(TabItem1);
    quillon::afterFirstPainting(this,
                                [this] { quillon::guarded([this] { FillPanelsAfterShowing(); }); });
    ProfileText = quillon::profileText(settings_.settings().deviceUserName,
                                       int(QRandomGenerator::global()->bounded(150)));
    OpenStartPages();
    Edit1->setFocus();
}

void MainWindow::FillPanelsAfterShowing() {
    // The history and the lists are read on workers; the panels are filled when the history's
    // tree is shown, and the lists tree when the lists are taken over.
    if (historyOpened) {
        if (listStore) listStore->openOnWorker();
        quillon::panelsFilled();
        return;
    }
    OpenHistoryOnWorker([] { quillon::panelsFilled(); });
    // Taking the lists over rebuilds the tree; when another window read them first, it did then.
    if (listStore) listStore->openOnWorker();
}

void MainWindow::OpenHistoryOnce() {
    if (historyOpened) return;
    historyOpened = true;
    historyStore.open(settings_.folders().dataFile("History.cds"));
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

void MainWindow::FormResize() {
    if (!TabControl2 || !Image3) return;
    Image3->setGeometry(TabControl2->geometry());
    Image3->raise();
}

QString MainWindow::clockText() const {
    return QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
}

void MainWindow::Timer1Timer() { Label1->setText(clockText()); }

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!closing) {
        closing = true;
        quillon::guarded([this] { FormCloseQuery(); });
        emit closed();
    }
    event->accept();
}

void MainWindow::CloseWithoutQuestions() {
    noQuestions = true;
    close();
}

void MainWindow::FormCloseQuery() {
    ReleaseBrowserTabs();
    // Closed before its panels were filled, the history is still written back as usual.
    OpenHistoryOnce();
    TrimHistory();
    // A window closed before its first showing (a signal at start-up) keeps its stored bounds.
    settings_.saveWindowBounds(shownOnce ? QRect(x(), y(), width(), height())
                                         : settings_.settings().windowBounds);
}

void MainWindow::TrimHistory() {
    if (noQuestions || historyStore.count() <= kHistoryTrimThreshold) return;
    const auto answer = quillon::DialogService::instance().askWarning(
        this,
        "The History File is getting Full. Do You want to Delete the ealiest 1000 Records "
        "from the History File?");
    if (answer == quillon::DialogService::Answer::No) return;
    historyStore.trimOldest(kHistoryTrimCount);
}

namespace {

void showToolWindow(QWidget* window) {
    if (!window) return;
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

void MainWindow::ListBtnClick() { emit listEditorRequested(); }
void MainWindow::AddListBtnClick() { showToolWindow(AddFav1); }
void MainWindow::PasswordBtnClick() { emit passwordsRequested(); }
void MainWindow::EMailBtnClick() { showToolWindow(EMail1); }
void MainWindow::OptnBtnClick() { showToolWindow(SetOptn1); }
void MainWindow::BookMarksBtnClick() {
    if (!BookMarks1) return;
    // A modeless showing (from the tile menu) turns into a modal one.
    BookMarks1->hide();
    BookMarks1->exec();
}

void MainWindow::HelpBtnClick() { HelpWindow::ShowHelp("index.htm"); }
