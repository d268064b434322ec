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
#include "mainwindow/main_window.h"
#include "platform/grid/table_grid_model.h"
#include "settings/settings_store.h"
#include "settings/worn_style.h"
#include "tables/opener.h"

using namespace quillon::lists;
using State = quillon::Table::State;

ListEditor* AddList1 = nullptr;

namespace {

constexpr int kBoxLeft = 190;
constexpr int kBoxMargin = 200;  // the boxes leave this much of the panel's width to the labels
constexpr int kRowHeight = 50;

}  // namespace

ListEditor::ListEditor(quillon::ListStore& lists, QWidget* parent)
    : QWidget(parent, Qt::Window), store(lists), listsTable(lists.definitionsTable()) {
    AddList1 = this;
    setObjectName("AddList1");
    setWindowTitle("Create and Maintain Lists");
    resize(1000, 480);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    buildToolBar();
    layout->addWidget(ToolBar1);
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName("Splitter1");
    Splitter1->setChildrenCollapsible(false);
    layout->addWidget(Splitter1, 1);
    buildPanel();
    buildGrid();
    Splitter1->setSizes({480, 520});

    connect(&store, &quillon::ListStore::listStarted, this,
            [this](const QDateTime& created) { Label5->setText(quillon::dateTimeText(created)); });
    connect(&store, &quillon::ListStore::opened, this,
            [this] { quillon::guarded([this] { showOpenedLists(); }); });
    connect(&store, &quillon::ListStore::listsChanged, this, [this] {
        if (isVisible()) showTable();  // a hidden editor catches up when it is shown
    });
}

QPushButton* ListEditor::addToolButton(const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, ToolBar1);
    button->setObjectName(name);
    ToolBar1->addWidget(button);
    return button;
}

void ListEditor::buildToolBar() {
    ToolBar1 = new QToolBar("ToolBar1", this);
    ToolBar1->setObjectName("ToolBar1");
    AddListBtn = addToolButton("AddListBtn", "Add List");
    SaveListBtn = addToolButton("SaveListBtn", "Save List");
    DeleteBtn = addToolButton("DeleteBtn", "Delete List");
    EditListBtn = addToolButton("EditListBtn", "Edit List");
    NextBtn = addToolButton("NextBtn", "Next");
    PriorBtn = addToolButton("PriorBtn", "Prior");
    auto* spacer = new QWidget(ToolBar1);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ToolBar1->addWidget(spacer);
    RunListBtn = addToolButton("RunListBtn", "Run List");
    HelpBtn = addToolButton("HelpBtn", "Help");

    const std::pair<QPushButton*, void (ListEditor::*)()> commands[] = {
        {AddListBtn, &ListEditor::AddListBtnClick}, {SaveListBtn, &ListEditor::SaveListBtnClick},
        {DeleteBtn, &ListEditor::DeleteBtnClick},   {EditListBtn, &ListEditor::EditListBtnClick},
        {NextBtn, &ListEditor::NextBtnClick},       {PriorBtn, &ListEditor::PriorBtnClick},
        {RunListBtn, &ListEditor::RunListBtnClick}, {HelpBtn, &ListEditor::HelpBtnClick}};
    for (const auto& [button, handler] : commands)
        connect(button, &QPushButton::clicked, this, handler);
}

void ListEditor::buildPanel() {
    Panel1 = new QWidget(Splitter1);
    Panel1->setObjectName("Panel1");
    Panel1->setMinimumWidth(kBoxMargin + 100);
    Panel1->installEventFilter(this);
    Splitter1->addWidget(Panel1);

    const QString captions[] = {
        "Enter List Name:", "Enter List Description:", "Enter List Icon Path:"};
    const QString names[] = {"Edit1", "Edit2", "Edit3"};
    QLineEdit* boxes[3];
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(captions[i], Panel1);
        label->setGeometry(10, 20 + i * kRowHeight, kBoxLeft - 20, 24);
        boxes[i] = new QLineEdit(Panel1);
        boxes[i]->setObjectName(names[i]);
        boxes[i]->setAccessibleName(captions[i].chopped(1));
        boxes[i]->move(kBoxLeft, 20 + i * kRowHeight);
        label->setBuddy(boxes[i]);
    }
    Edit1 = boxes[0];
    Edit2 = boxes[1];
    Edit3 = boxes[2];
    Edit3->setToolTip("Double-click to choose a picture");
    Edit3->installEventFilter(this);
    connect(Edit1, &QLineEdit::editingFinished, this,
            [this] { quillon::guarded([this] { commitBox(Edit1, DefListName); }); });
    connect(Edit2, &QLineEdit::editingFinished, this,
            [this] { quillon::guarded([this] { commitBox(Edit2, DefListDesc); }); });

    Label5 = new QLabel(Panel1);
    Label5->setObjectName("Label5");
    // The text itself is announced: a fixed name would hide it.
    Label5->setAccessibleDescription("Date created");
    Label5->setGeometry(kBoxLeft, 20 + 3 * kRowHeight, 300, 24);
}

void ListEditor::buildGrid() {
    Grid1 = new QTableView(Splitter1);
    Grid1->setObjectName("Grid1");
    Grid1->setAccessibleName("Lists");
    Splitter1->addWidget(Grid1);
    gridModel = new quillon::TableGridModel(listsTable, quillon::dateTimeText, this);
    Grid1->setModel(gridModel);
    Grid1->setAlternatingRowColors(true);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->verticalHeader()->hide();
    connect(Grid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!showingRow && current.isValid()) Grid1RowChosen(current.row());
            });
}

void ListEditor::showOpenedLists() {
    if (!listsTable.active()) return;
    gridModel->refresh();  // the rows are read before a row is started

    if (listsTable.isEmpty()) {
        listsTable.append();
        listsTable.setField(DefListName, "List 1");
        listsTable.setField(DefListDesc, "List 1 Description");
        Edit1->setFocus();
    } else {
        listsTable.edit();
        Edit3->setText(listsTable.field(DefIconPath).toString());
        Label5->setText(quillon::dateTimeText(listsTable.field(DefDateCreated)));
        shownRowId = listsTable.field(DefID);
    }

    Grid1->setColumnHidden(DefID, true);
    Grid1->setColumnHidden(DefIconPath, true);
    Grid1->setColumnWidth(DefListName, 150);
    Grid1->setColumnWidth(DefListDesc, 200);
    Grid1->setColumnWidth(DefDateCreated, 150);
    showTable();
}

bool ListEditor::ChkforDetail() {
    return store.hasEntries(listsTable.field(DefListName).toString());
}

void ListEditor::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) quillon::guarded([this] { FormShow(); });
}

void ListEditor::FormShow() {
    store.openOnce();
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
    gridModel->setTextColor(colour != 0 ? QColor::fromRgba(colour) : QColor());
}

// Other windows walk the list table while this one waits in the background, which moves its
// current row, so the grid and the boxes catch up whenever the user comes back to it.
void ListEditor::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) showTable();
}

bool ListEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit3 && event->type() == QEvent::MouseButtonDblClick) {
        quillon::guarded([this] { Edit3DblClick(); });
        return true;
    }
    if (watched == Panel1 && event->type() == QEvent::Resize) Panel1Resize();
    return QWidget::eventFilter(watched, event);
}

void ListEditor::Panel1Resize() {
    for (QLineEdit* box : {Edit1, Edit2, Edit3})
        box->resize(Panel1->width() - kBoxMargin, box->sizeHint().height());
}

void ListEditor::commitBox(QLineEdit* box, int field) {
    if (!box->isModified()) return;
    box->setModified(false);
    if (!listsTable.active() || box->text() == listsTable.field(field).toString()) return;
    if (listsTable.state() == State::Browse) {
        gridModel->refresh();
        listsTable.edit();  // on an empty table this starts a new row
    }
    listsTable.setField(field, box->text());
    // Writing a box does not make another row current, so the icon box keeps its text.
    shownRowId = listsTable.field(DefID);
    showTable();
}

void ListEditor::commitBoundBoxes() {
    commitBox(Edit1, DefListName);
    commitBox(Edit2, DefListDesc);
}

void ListEditor::runCommand(const std::function<void()>& command) {
    quillon::guarded([&] {
        commitBoundBoxes();
        command();
    });
    showTable();
}

void ListEditor::showTable() {
    quillon::guarded([this] {
        gridModel->refresh();
        showingRow = true;
        const int row = gridModel->currentGridRow();
        if (row >= 0)
            Grid1->setCurrentIndex(gridModel->index(row, DefListName));
        else
            Grid1->clearSelection();
        showingRow = false;

        const QVariant rowId = listsTable.field(DefID);
        const bool rowChanged = rowId != shownRowId;
        if (rowChanged || !Edit1->isModified())
            Edit1->setText(listsTable.field(DefListName).toString());
        if (rowChanged || !Edit2->isModified())
            Edit2->setText(listsTable.field(DefListDesc).toString());
        if (rowChanged) {
            shownRowId = rowId;
            Edit1Change();
        }
    });
}

// The icon box shows the icon of the row that became current, so that Save List never gives
// one list the icon of another.
void ListEditor::Edit1Change() { Edit3->setText(listsTable.field(DefIconPath).toString()); }

void ListEditor::Grid1RowChosen(int gridRow) {
    const QVariant chosenId = gridModel->valueAt(gridRow, DefID);
    // The grid is refilled after the move, so the move waits until the grid's own click ends.
    QMetaObject::invokeMethod(
        this,
        [this, chosenId] {
            if (chosenId == listsTable.field(DefID)) return;
            runCommand([this, chosenId] { listsTable.locate("ID", chosenId); });
        },
        Qt::QueuedConnection);
}
