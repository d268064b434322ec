/*
 * Builds and drives the help window: a toolbar, a page area holding a web view made on demand, and
 * a topic panel laid over that area's corner. showTopic() records the page and shows the window.
 * Every showing by the program, and every showing while already visible, runs prepareShowing(),
 * which restyles, makes the view once, hides the panel, refills the topic pages and navigates to
 * the recorded page. Find toggles between panel and page, tracked by searching_. The event filter
 * keeps the panel sized to the page area and handles Enter in the search box and the topic list.
 */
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
#include "platform/engine/engine.h"
#include "platform/web/web_view.h"
#include "settings/settings_store.h"
#include "settings/worn_style.h"
#include "tables/opener.h"

namespace {

// Widest the topic panel grows; a narrower page area clamps it to its own width.
constexpr int kTopicPanelWidth = 380;

// The main Return key and the keypad Enter both count.
bool isEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

// Only builds widgets: the web view and the topic pages wait for the first showing, and no style
// is worn until setSettingsStore.
HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("HelpWin1");
    setWindowTitle("Help with Quillon");
    resize(900, 680);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolBar();
    layout->addWidget(toolBar_);

    pageArea_ = new QWidget(this);
    pageArea_->setObjectName("PageArea");
    auto* pageLayout = new QVBoxLayout(pageArea_);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    // Filtered so that each resize of the page area places the panel again, since the panel is
    // outside any layout.
    pageArea_->installEventFilter(this);
    layout->addWidget(pageArea_, 1);

    buildTopicPanel();
}

// Each button is parented to the toolbar, added in call order, and given its caption as accessible
// name.
QPushButton* HelpWindow::addToolButton(const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, toolBar_);
    button->setObjectName(name);
    button->setAccessibleName(caption);
    toolBar_->addWidget(button);
    return button;
}

void HelpWindow::buildToolBar() {
    toolBar_ = new QToolBar("ToolBar1", this);
    toolBar_->setObjectName("ToolBar1");
    toolBar_->setMovable(false);
    indexButton_ = addToolButton("IndexBtn", "Index");
    nextButton_ = addToolButton("NextBtn", "Next");
    priorButton_ = addToolButton("PriorBtn", "Prior");
    findButton_ = addToolButton("FindBtn", "Find");
    auto* spacer = new QWidget(toolBar_);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolBar_->addWidget(spacer);
    aboutButton_ = addToolButton("About", "About");

    connect(indexButton_, &QPushButton::clicked, this, [this] { showIndex(); });
    connect(nextButton_, &QPushButton::clicked, this, [this] { goForward(); });
    connect(priorButton_, &QPushButton::clicked, this, [this] { goBack(); });
    connect(findButton_, &QPushButton::clicked, this, [this] { toggleTopicPanel(); });
    connect(aboutButton_, &QPushButton::clicked, this,
            [this] { quillon::guarded([this] { openStorePage(); }); });
}

void HelpWindow::buildTopicPanel() {
    // Lies over the page area's upper left corner; placed by hand, outside the layout.
    topicPanel_ = new QWidget(pageArea_);
    topicPanel_->setObjectName("Panel1");
    topicPanel_->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(topicPanel_);
    layout->setContentsMargins(4, 4, 4, 4);

    searchBox_ = new QComboBox(topicPanel_);
    searchBox_->setObjectName("CMBINDEX");
    searchBox_->setAccessibleName("Search topics");
    searchBox_->setEditable(true);
    // NoInsert stops the box from adding typed text itself on Enter; searchBoxKeyPressed adds it
    // instead.
    searchBox_->setInsertPolicy(QComboBox::NoInsert);
    // Completing to a page name would change the text the type-ahead matches.
    searchBox_->setCompleter(nullptr);
    searchBox_->installEventFilter(this);
    layout->addWidget(searchBox_);

    topicList_ = new QListWidget(topicPanel_);
    topicList_->setObjectName("ListBox1");
    topicList_->setAccessibleName("Help topics");
    // Rows follow topics() order; loadTopicPages fills topicPages_ from the same table, so a row
    // maps straight to its page.
    topicList_->addItems(quillon::help::topicTitles());
    topicList_->installEventFilter(this);
    layout->addWidget(topicList_, 1);

    connect(searchBox_, &QComboBox::editTextChanged, this, [this] { selectTypedTopic(); });
    connect(topicList_, &QListWidget::itemDoubleClicked, this,
            [this] { quillon::guarded([this] { openChosenTopic(); }); });
    topicPanel_->hide();
}

void HelpWindow::showTopic(const QString& page) {
    page_ = page;
    // A modal window blocks every window but its own: from one, help opens as its companion,
    // usable while the modal window stays open. Set before showing, for the window manager, and
    // again once shown, because the first showing makes the window anew for its web view.
    const QWidget* modal = QApplication::activeModalWidget();
    // The help window can itself be the active modal widget; it is never made its own companion.
    QWindow* companionOf = modal && modal != this ? modal->windowHandle() : nullptr;
    // Makes the native window now, so windowHandle() is not null for the first setTransientParent.
    createWinId();
    windowHandle()->setTransientParent(companionOf);
    show();
    windowHandle()->setTransientParent(companionOf);
    // Clears only the minimized bit: a minimized window comes back, a maximized one stays
    // maximized.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

void HelpWindow::setAddressOpener(std::function<void(const QString&)> opener) {
    openAddress_ = std::move(opener);
}

void HelpWindow::setVisible(bool visible) {
    const bool wasVisible = isVisible();
    QWidget::setVisible(visible);
    // Help asked for while the window is open goes to the page asked for, like a first showing.
    if (visible && wasVisible) quillon::guarded([this] { prepareShowing(); });
}

void HelpWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) quillon::guarded([this] { prepareShowing(); });
}

void HelpWindow::setSettingsStore(quillon::SettingsStore& settings) {
    settings_ = &settings;
    quillon::followStyle(settings, this, [this] { wearMainStyle(); });
}

void HelpWindow::wearMainStyle() {
    // Without settings the window keeps the style sheet it has.
    if (settings_) setStyleSheet(settings_->styleSheet());
}

// Order matters: the view must exist before returnToPageView shows it, and showRequestedPage does
// nothing without it.
void HelpWindow::prepareShowing() {
    wearMainStyle();
    createPageView();
    returnToPageView();
    loadTopicPages();
    showRequestedPage();
}

// Runs once; later showings reuse the view. Raising the panel afterwards keeps it above the view
// just added under the same parent.
void HelpWindow::createPageView() {
    if (pageView_) return;
    pageView_ = quillon::engine().newWebView(pageArea_);
    pageView_->setObjectName("WebBrowser1");
    pageView_->setAccessibleName("Help page");
    pageArea_->layout()->addWidget(pageView_);
    topicPanel_->raise();
}

void HelpWindow::returnToPageView() {
    searching_ = false;
    topicPanel_->hide();
    pageView_->show();
}

// Rebuilt on each showing, which also drops any text that Enter added to the drop-down.
void HelpWindow::loadTopicPages() {
    topicPages_.clear();
    for (const quillon::help::Topic& topic : quillon::help::topics()) {
        topicPages_ << topic.page;
    }
    // Refilling the drop-down must not disturb the search text the user left.
    const QString searchText = searchBox_->currentText();
    // Blocking signals keeps clear() and setEditText() from firing editTextChanged and moving the
    // topic list's selection.
    const QSignalBlocker blocker(searchBox_);
    searchBox_->clear();
    searchBox_->addItems(topicPages_);
    searchBox_->setEditText(searchText);
}

// Does nothing before setSettingsStore or before the first showing made the view. The trimmed page
// is resolved against the folder's real file names, and the folder is joined to it as is, with no
// separator put between them; the whole address is trimmed once more.
void HelpWindow::showRequestedPage() {
    if (!settings_ || !pageView_) return;
    const QString folder = settings_->folders().help;
    const QString page = quillon::help::pageInFolder(folder, page_.trimmed());
    pageView_->navigate(("File:" + folder + page).trimmed());
}

// Also records the page, so a later showing returns to the index.
void HelpWindow::showIndex() {
    page_ = "Index.htm";
    showRequestedPage();
}

void HelpWindow::goForward() {
    if (pageView_) pageView_->forward();
}

void HelpWindow::goBack() {
    if (pageView_) pageView_->back();
}

// Shows either the panel or the page view; the view may not exist yet, hence the null checks.
void HelpWindow::toggleTopicPanel() {
    if (searching_) {
        topicPanel_->hide();
        if (pageView_) pageView_->show();
        searching_ = false;
    } else {
        placeTopicPanel();
        topicPanel_->show();
        topicPanel_->raise();
        if (pageView_) pageView_->hide();
        searchBox_->setFocus();
        searching_ = true;
    }
}

void HelpWindow::openStorePage() {
    if (openAddress_) openAddress_(quillon::help::kStoreAddress);
}

// Runs on every edit of the search text; text that matches no title leaves the earlier selection
// as it was.
void HelpWindow::selectTypedTopic() {
    const int row =
        quillon::help::typeAheadRow(quillon::help::topicTitles(), searchBox_->currentText());
    if (row >= 0) topicList_->setCurrentRow(row);
}

// Enter with non-empty text appends that text to the drop-down after the topic pages; the same
// text entered twice is appended twice.
void HelpWindow::searchBoxKeyPressed(int key) {
    if (isEnterKey(key) && !searchBox_->currentText().isEmpty()) {
        searchBox_->addItem(searchBox_->currentText());
    }
}

// Acts only on a row in range of topicPages_ that is actually selected, since currentRow can stay
// set without a selection. The panel and searching_ stay as they are; only the view is shown
// again.
void HelpWindow::openChosenTopic() {
    const int row = topicList_->currentRow();
    if (row < 0 || row >= topicPages_.size() || !topicList_->currentItem()->isSelected()) {
        return;
    }
    page_ = topicPages_[row].trimmed();
    if (pageView_) pageView_->show();
    showRequestedPage();
}

// Fills the page area's full height from its top-left corner: with a 300-pixel-wide area the panel
// is 300 wide, with 900 it is 380.
void HelpWindow::placeTopicPanel() {
    topicPanel_->setGeometry(0, 0, qMin(kTopicPanelWidth, pageArea_->width()), pageArea_->height());
}

// Consumes only Enter in the topic list; every other event, the search box keys included, goes on
// to its target.
bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pageArea_ && event->type() == QEvent::Resize) {
        placeTopicPanel();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == searchBox_) {
            // The key goes on to the box as usual.
            searchBoxKeyPressed(key);
        } else if (watched == topicList_ && isEnterKey(key)) {
            quillon::guarded([this] { openChosenTopic(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
