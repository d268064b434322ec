/*
 * An editor window over the list store's definitions table: the panel's boxes show and edit the
 * current row's name, description and icon path, the grid shows the rows, and toolbar buttons run
 * list commands. Data goes out through showTable, which refreshes the grid, selects the current
 * row and refills the boxes, and comes back through commitBox when editing of a bound box ends.
 * Each toolbar command first commits the bound boxes, then runs, then redraws, all through
 * runCommand. Store signals, activation and showing all reach showTable, so the window follows a
 * current row that other windows may move.
 */
#include "collections/list_editor.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "collections/date_time_text.h"
#include "collections/list_fields.h"
#include "collections/list_store.h"
#include "platform/grid/table_grid_model.h"
#include "settings/settings_store.h"
#include "settings/worn_style.h"
#include "tables/opener.h"

using namespace quillon::lists;
using State = quillon::Table::State;

namespace {

// Layout of the boxes panel: boxes start at x=190, rows are 50 apart, and each box is the panel
// width minus 200 wide; the panel's minimum of 300 keeps each box at least 100 wide.
constexpr int kBoxLeft = 190;
constexpr int kBoxMargin = 200;  // the boxes leave this much of the panel's width to the labels
constexpr int kRowHeight = 50;

}  // namespace

ListEditor::ListEditor(quillon::ListStore& lists, QWidget* parent)
    : QWidget(parent, Qt::Window), store_(lists), listsTable_(lists.definitionsTable()) {
    setObjectName("AddList1");
    setWindowTitle("Create and Maintain Lists");
    resize(1000, 480);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    buildToolBar();
    layout->addWidget(toolBar_);
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName("Splitter1");
    splitter_->setChildrenCollapsible(false);
    layout->addWidget(splitter_, 1);
    buildPanel();
    buildGrid();
    splitter_->setSizes({480, 520});

    connect(&store_, &quillon::ListStore::listStarted, this, [this](const QDateTime& created) {
        dateCreatedLabel_->setText(quillon::dateTimeText(created));
    });
    connect(&store_, &quillon::ListStore::opened, this,
            [this] { quillon::guarded([this] { showOpenedLists(); }); });
    connect(&store_, &quillon::ListStore::listsChanged, this, [this] {
        if (isVisible()) showTable();  // a hidden editor catches up when it is shown
    });
}

QPushButton* ListEditor::addToolButton(const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, toolBar_);
    button->setObjectName(name);
    toolBar_->addWidget(button);
    return button;
}

void ListEditor::buildToolBar() {
    toolBar_ = new QToolBar("ToolBar1", this);
    toolBar_->setObjectName("ToolBar1");
    struct Command {
        const char* name;
        const char* caption;
        void (ListEditor::*run)();
    };
    const Command commands[] = {{"AddListBtn", "Add List", &ListEditor::addList},
                                {"SaveListBtn", "Save List", &ListEditor::saveList},
                                {"DeleteBtn", "Delete List", &ListEditor::deleteList},
                                {"EditListBtn", "Edit List", &ListEditor::editList},
                                {"NextBtn", "Next", &ListEditor::nextList},
                                {"PriorBtn", "Prior", &ListEditor::priorList}};
    for (const Command& command : commands)
        connect(addToolButton(command.name, command.caption), &QPushButton::clicked, this,
                [this, run = command.run] { runCommand([this, run] { (this->*run)(); }); });
    auto* spacer = new QWidget(toolBar_);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolBar_->addWidget(spacer);
    connect(addToolButton("RunListBtn", "Run List"), &QPushButton::clicked, this,
            [this] { runCommand([this] { emit runListRequested(); }); });
    connect(addToolButton("HelpBtn", "Help"), &QPushButton::clicked, this, [this] {
        runCommand([this] { emit helpRequested("creating_and_using_favorite_list.htm"); });
    });
}

void ListEditor::buildPanel() {
    boxesPanel_ = new QWidget(splitter_);
    boxesPanel_->setObjectName("Panel1");
    boxesPanel_->setMinimumWidth(kBoxMargin + 100);
    boxesPanel_->installEventFilter(this);
    splitter_->addWidget(boxesPanel_);

    const QString captions[] = {
        "Enter List Name:", "Enter List Description:", "Enter List Icon Path:"};
    const QString names[] = {"Edit1", "Edit2", "Edit3"};
    QLineEdit* boxes[3];
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(captions[i], boxesPanel_);
        label->setGeometry(10, 20 + i * kRowHeight, kBoxLeft - 20, 24);
        boxes[i] = new QLineEdit(boxesPanel_);
        boxes[i]->setObjectName(names[i]);
        // The accessible name is the caption without its trailing colon, such as "Enter List
        // Name".
        boxes[i]->setAccessibleName(captions[i].chopped(1));
        boxes[i]->move(kBoxLeft, 20 + i * kRowHeight);
        label->setBuddy(boxes[i]);
    }
    nameBox_ = boxes[0];
    descriptionBox_ = boxes[1];
    iconBox_ = boxes[2];
    // Unlike the other two boxes, the icon box is not committed when its editing ends; eventFilter
    // turns a double-click on it into chooseIcon.
    iconBox_->setToolTip("Double-click to choose a picture");
    iconBox_->installEventFilter(this);
    connect(nameBox_, &QLineEdit::editingFinished, this,
            [this] { quillon::guarded([this] { commitBox(nameBox_, DefListName); }); });
    connect(descriptionBox_, &QLineEdit::editingFinished, this,
            [this] { quillon::guarded([this] { commitBox(descriptionBox_, DefListDesc); }); });

    dateCreatedLabel_ = new QLabel(boxesPanel_);
    dateCreatedLabel_->setObjectName("Label5");
    // The text itself is announced: a fixed name would hide it.
    dateCreatedLabel_->setAccessibleDescription("Date created");
    dateCreatedLabel_->setGeometry(kBoxLeft, 20 + 3 * kRowHeight, 300, 24);
}

void ListEditor::buildGrid() {
    listsGrid_ = new QTableView(splitter_);
    listsGrid_->setObjectName("Grid1");
    listsGrid_->setAccessibleName("Lists");
    splitter_->addWidget(listsGrid_);
    gridModel_ = new quillon::TableGridModel(listsTable_, quillon::dateTimeText, this);
    listsGrid_->setModel(gridModel_);
    listsGrid_->setAlternatingRowColors(true);
    listsGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    listsGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    listsGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listsGrid_->verticalHeader()->hide();
    // showingRow_ tells a selection change made by showTable from one the user made, so moving the
    // selection in code never starts another move.
    connect(listsGrid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!showingRow_ && current.isValid()) gridRowChosen(current.row());
            });
}

void ListEditor::showOpenedLists() {
    if (!listsTable_.active()) return;
    gridModel_->refresh();  // the rows are read before a row is started

    // An empty table gets a new row with default name and description and focus on the name;
    // otherwise the current row enters edit state, fills the unbound icon box and date label, and
    // sets shownRowId_ so showTable does not refill the icon box again.
    if (listsTable_.isEmpty()) {
        listsTable_.append();
        listsTable_.setField(DefListName, "List 1");
        listsTable_.setField(DefListDesc, "List 1 Description");
        nameBox_->setFocus();
    } else {
        listsTable_.edit();
        iconBox_->setText(listsTable_.field(DefIconPath).toString());
        dateCreatedLabel_->setText(quillon::dateTimeText(listsTable_.field(DefDateCreated)));
        shownRowId_ = listsTable_.field(DefID);
    }

    // Only the ID and icon path columns are hidden.
    listsGrid_->setColumnHidden(DefID, true);
    listsGrid_->setColumnHidden(DefIconPath, true);
    listsGrid_->setColumnWidth(DefListName, 150);
    listsGrid_->setColumnWidth(DefListDesc, 200);
    listsGrid_->setColumnWidth(DefDateCreated, 150);
    showTable();
}

bool ListEditor::currentListHasAddresses() {
    return store_.hasEntries(listsTable_.field(DefListName).toString());
}

void ListEditor::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only shows requested by the program open the store and refresh; a spontaneous show such as
    // restoring the window does not.
    if (!event->spontaneous()) quillon::guarded([this] { prepareToShow(); });
}

void ListEditor::prepareToShow() {
    store_.openOnce();
    wearMainStyle();
    showTable();
}

void ListEditor::setSettingsStore(quillon::SettingsStore& settings) {
    settings_ = &settings;
    quillon::followStyle(settings, this, [this] { wearMainStyle(); });
}

void ListEditor::wearMainStyle() {
    if (!settings_) return;
    setStyleSheet(settings_->styleSheet());
    const quint32 colour = settings_->gridColour();
    // A stored colour of 0 is passed as an invalid QColor rather than as fully transparent black;
    // any other value is read as ARGB.
    gridModel_->setTextColor(colour != 0 ? QColor::fromRgba(colour) : QColor());
}

// Other windows walk the list table while this one waits in the background, which moves its
// current row, so the grid and the boxes catch up whenever the user comes back to it.
void ListEditor::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) showTable();
}

bool ListEditor::eventFilter(QObject* watched, QEvent* event) {
    // The double-click is consumed here, so the line edit does not also handle it.
    if (watched == iconBox_ && event->type() == QEvent::MouseButtonDblClick) {
        quillon::guarded([this] { chooseIcon(); });
        return true;
    }
    // Panel resizes are only observed; the event still goes on to the panel.
    if (watched == boxesPanel_ && event->type() == QEvent::Resize) fitBoxesToPanel();
    return QWidget::eventFilter(watched, event);
}

void ListEditor::fitBoxesToPanel() {
    for (QLineEdit* box : {nameBox_, descriptionBox_, iconBox_})
        box->resize(boxesPanel_->width() - kBoxMargin, box->sizeHint().height());
}

void ListEditor::commitBox(QLineEdit* box, int field) {
    // Only typed changes count: the modified flag is cleared at once, so one edit is not committed
    // twice, for example by editingFinished and then by a toolbar command.
    if (!box->isModified()) return;
    box->setModified(false);
    if (!listsTable_.active() || box->text() == listsTable_.field(field).toString()) return;
    // A row in browse state is put into edit state first, after a grid refresh so the grid reads
    // the rows before editing starts, as in showOpenedLists.
    if (listsTable_.state() == State::Browse) {
        gridModel_->refresh();
        listsTable_.edit();  // on an empty table this starts a new row
    }
    listsTable_.setField(field, box->text());
    // Writing a box does not make another row current, so the icon box keeps its text.
    shownRowId_ = listsTable_.field(DefID);
    showTable();
}

void ListEditor::commitBoundBoxes() {
    commitBox(nameBox_, DefListName);
    commitBox(descriptionBox_, DefListDesc);
}

// The commit comes first, so a command such as Next acts on a row that already holds the typed
// text; showTable runs after the guarded block, so the window redraws whatever state the table was
// left in.
void ListEditor::runCommand(const std::function<void()>& command) {
    quillon::guarded([&] {
        commitBoundBoxes();
        command();
    });
    showTable();
}

void ListEditor::showTable() {
    quillon::guarded([this] {
        gridModel_->refresh();
        showingRow_ = true;
        // A negative row means the model found no grid row for the table's current row, and the
        // selection is cleared.
        const int row = gridModel_->currentGridRow();
        if (row >= 0)
            listsGrid_->setCurrentIndex(gridModel_->index(row, DefListName));
        else
            listsGrid_->clearSelection();
        showingRow_ = false;

        // A box is refilled when the current row changed or the user has not typed in it, so text
        // typed into the still-current row is kept; the icon box is refilled only on a row change.
        const QVariant rowId = listsTable_.field(DefID);
        const bool rowChanged = rowId != shownRowId_;
        if (rowChanged || !nameBox_->isModified())
            nameBox_->setText(listsTable_.field(DefListName).toString());
        if (rowChanged || !descriptionBox_->isModified())
            descriptionBox_->setText(listsTable_.field(DefListDesc).toString());
        if (rowChanged) {
            shownRowId_ = rowId;
            showIconOfCurrentRow();
        }
    });
}

// The icon box shows the icon of the row that became current, so that Save List never gives
// one list the icon of another.
void ListEditor::showIconOfCurrentRow() {
    iconBox_->setText(listsTable_.field(DefIconPath).toString());
}

// The row's ID is read now, while the grid still holds that row; the queued move is skipped when
// the table already stands on that ID, and otherwise locates it through runCommand, which first
// commits the boxes of the row being left.
void ListEditor::gridRowChosen(int gridRow) {
    const QVariant chosenId = gridModel_->valueAt(gridRow, DefID);
    // The grid is refilled after the move, so the move waits until the grid's own click ends.
    QMetaObject::invokeMethod(
        this,
        [this, chosenId] {
            if (chosenId == listsTable_.field(DefID)) return;
            runCommand([this, chosenId] { listsTable_.locate("ID", chosenId); });
        },
        Qt::QueuedConnection);
}
