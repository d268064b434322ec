#include "help/help_window.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>

#include "help/help_folder.h"
#include "help/help_topics.h"
#include "mainwindow/main_window.h"
#include "platform/engine/engine.h"
#include "platform/web/web_view.h"
#include "tables/opener.h"

HelpWindow* HelpWin1 = nullptr;

namespace {

constexpr int kTopicPanelWidth = 380;

bool isEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    HelpWin1 = this;
    if (Quillon1) Quillon1->FollowStyle(this, [this] { wearMainStyle(); });
    setObjectName("HelpWin1");
    setWindowTitle("Help with Quillon");
    resize(900, 680);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolBar();
    layout->addWidget(ToolBar1);

    pageArea = new QWidget(this);
    pageArea->setObjectName("PageArea");
    auto* pageLayout = new QVBoxLayout(pageArea);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageArea->installEventFilter(this);
    layout->addWidget(pageArea, 1);

    buildTopicPanel();
    FormCreate();
}

QPushButton* HelpWindow::addToolButton(const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, ToolBar1);
    button->setObjectName(name);
    button->setAccessibleName(caption);
    ToolBar1->addWidget(button);
    return button;
}

void HelpWindow::buildToolBar() {
    ToolBar1 = new QToolBar("ToolBar1", this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setMovable(false);
    IndexBtn = addToolButton("IndexBtn", "Index");
    NextBtn = addToolButton("NextBtn", "Next");
    PriorBtn = addToolButton("PriorBtn", "Prior");
    FindBtn = addToolButton("FindBtn", "Find");
    auto* spacer = new QWidget(ToolBar1);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ToolBar1->addWidget(spacer);
    About = addToolButton("About", "About");

    connect(IndexBtn, &QPushButton::clicked, this, [this] { IndexBtnClick(); });
    connect(NextBtn, &QPushButton::clicked, this, [this] { NextBtnClick(); });
    connect(PriorBtn, &QPushButton::clicked, this, [this] { PriorBtnClick(); });
    connect(FindBtn, &QPushButton::clicked, this, [this] { FindBtnClick(); });
    connect(About, &QPushButton::clicked, this,
            [this] { quillon::guarded([this] { AboutClick(); }); });
}

void HelpWindow::buildTopicPanel() {
    // Lies over the page area's upper left corner; placed by hand, outside the layout.
    Panel1 = new QWidget(pageArea);
    Panel1->setObjectName("Panel1");
    Panel1->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(Panel1);
    layout->setContentsMargins(4, 4, 4, 4);

    CMBINDEX = new QComboBox(Panel1);
    CMBINDEX->setObjectName("CMBINDEX");
    CMBINDEX->setAccessibleName("Search topics");
    CMBINDEX->setEditable(true);
    CMBINDEX->setInsertPolicy(QComboBox::NoInsert);
    // Completing to a page name would change the text the type-ahead matches.
    CMBINDEX->setCompleter(nullptr);
    CMBINDEX->installEventFilter(this);
    layout->addWidget(CMBINDEX);

    ListBox1 = new QListWidget(Panel1);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setAccessibleName("Help topics");
    ListBox1->addItems(quillon::help::topicTitles());
    ListBox1->installEventFilter(this);
    layout->addWidget(ListBox1, 1);

    connect(CMBINDEX, &QComboBox::editTextChanged, this, [this] { CMBINDEXChange(); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this,
            [this] { quillon::guarded([this] { ListBox1DblClick(); }); });
    Panel1->hide();
}

void HelpWindow::FormCreate() { SEARCHON_FLG = false; }

void HelpWindow::ShowHelp(const QString& page) {
    if (!Quillon1 || !HelpWin1) return;
    Quillon1->HELP_FILE = page;
    // A modal window blocks every window but its own: from one, help opens as its companion,
    // usable while the modal window stays open. Set before showing, for the window manager, and
    // again once shown, because the first showing makes the window anew for its web view.
    const QWidget* modal = QApplication::activeModalWidget();
    QWindow* companionOf = modal && modal != HelpWin1 ? modal->windowHandle() : nullptr;
    HelpWin1->createWinId();
    HelpWin1->windowHandle()->setTransientParent(companionOf);
    HelpWin1->show();
    HelpWin1->windowHandle()->setTransientParent(companionOf);
    HelpWin1->setWindowState(HelpWin1->windowState() & ~Qt::WindowMinimized);
    HelpWin1->raise();
    HelpWin1->activateWindow();
}

void HelpWindow::setVisible(bool visible) {
    const bool wasVisible = isVisible();
    QWidget::setVisible(visible);
    // Help asked for while the window is open goes to the page asked for, like a first showing.
    if (visible && wasVisible) quillon::guarded([this] { FormShow(); });
}

void HelpWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) quillon::guarded([this] { FormShow(); });
}

void HelpWindow::wearMainStyle() {
    if (Quillon1) setStyleSheet(Quillon1->styleSheet());
}

void HelpWindow::FormShow() {
    wearMainStyle();
    createWebBrowser();
    returnToPageView();
    LoadHTMLArray();
    NewPage();
}

void HelpWindow::createWebBrowser() {
    if (WebBrowser1) return;
    WebBrowser1 = quillon::engine().newWebView(pageArea);
    WebBrowser1->setObjectName("WebBrowser1");
    WebBrowser1->setAccessibleName("Help page");
    pageArea->layout()->addWidget(WebBrowser1);
    Panel1->raise();
}

void HelpWindow::returnToPageView() {
    SEARCHON_FLG = false;
    Panel1->hide();
    WebBrowser1->show();
}

void HelpWindow::LoadHTMLArray() {
    HTML_FILE_ARR.clear();
    for (const quillon::help::Topic& topic : quillon::help::topics()) {
        HTML_FILE_ARR << topic.page;
    }
    // Refilling the drop-down must not disturb the search text the user left.
    const QString searchText = CMBINDEX->currentText();
    const QSignalBlocker blocker(CMBINDEX);
    CMBINDEX->clear();
    CMBINDEX->addItems(HTML_FILE_ARR);
    CMBINDEX->setEditText(searchText);
}

void HelpWindow::NewPage() {
    if (!Quillon1 || !WebBrowser1) return;
    const QString page =
        quillon::help::pageInFolder(Quillon1->HELPPATH, Quillon1->HELP_FILE.trimmed());
    WebBrowser1->navigate(("File:" + Quillon1->HELPPATH + page).trimmed());
}

void HelpWindow::IndexBtnClick() {
    if (!Quillon1) return;
    Quillon1->HELP_FILE = "Index.htm";
    NewPage();
}

void HelpWindow::NextBtnClick() {
    if (WebBrowser1) WebBrowser1->forward();
}

void HelpWindow::PriorBtnClick() {
    if (WebBrowser1) WebBrowser1->back();
}

void HelpWindow::FindBtnClick() {
    if (SEARCHON_FLG) {
        Panel1->hide();
        if (WebBrowser1) WebBrowser1->show();
        SEARCHON_FLG = false;
    } else {
        placeTopicPanel();
        Panel1->show();
        Panel1->raise();
        if (WebBrowser1) WebBrowser1->hide();
        CMBINDEX->setFocus();
        SEARCHON_FLG = true;
    }
}

void HelpWindow::AboutClick() {
    if (!Quillon1) return;
    Quillon1->openAddress(quillon::help::kStoreAddress);
}

void HelpWindow::CMBINDEXChange() {
    const int row =
        quillon::help::typeAheadRow(quillon::help::topicTitles(), CMBINDEX->currentText());
    if (row >= 0) ListBox1->setCurrentRow(row);
}

void HelpWindow::CMBINDEXKeyDown(int key) {
    if (isEnterKey(key) && !CMBINDEX->currentText().isEmpty()) {
        CMBINDEX->addItem(CMBINDEX->currentText());
    }
}

void HelpWindow::ListBox1DblClick() {
    const int row = ListBox1->currentRow();
    if (!Quillon1 || row < 0 || row >= HTML_FILE_ARR.size() ||
        !ListBox1->currentItem()->isSelected()) {
        return;
    }
    Quillon1->HELP_FILE = HTML_FILE_ARR[row].trimmed();
    if (WebBrowser1) WebBrowser1->show();
    NewPage();
}

void HelpWindow::placeTopicPanel() {
    Panel1->setGeometry(0, 0, qMin(kTopicPanelWidth, pageArea->width()), pageArea->height());
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pageArea && event->type() == QEvent::Resize) {
        placeTopicPanel();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == CMBINDEX) {
            // The key goes on to the box as usual.
            CMBINDEXKeyDown(key);
        } else if (watched == ListBox1 && isEnterKey(key)) {
            quillon::guarded([this] { ListBox1DblClick(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
