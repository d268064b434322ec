/*
 * Runs the EMail Contacts window: a name box and an address box (the address is kept in the
 * DateCreated field) above a grid and six buttons, all bound to ClientDataSet11. The table is
 * opened each time the program shows the window, and it is written and closed when the window
 * closes or is destroyed. Typing marks a box in typedInto. When the box loses focus or a button
 * runs, runCommand first commits the marked boxes into the current row, then runs the command,
 * then showTable reloads the grid and the boxes. Choosing a grid row is deferred and moves the
 * table by ID.
 */
#include "mail/emailaddr1.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

#include "help/helpwin1.h"
#include "mail/address_handover.h"
#include "mail/grid_text_colour.h"
#include "mainwindow/quillon1.h"
#include "platform/forms/form_parts.h"
#include "platform/grid/table_grid_model.h"
#include "tables/opener.h"
#include "tables/schemas.h"

TEMailAddr1* EMailAddr1 = nullptr;

using State = quillon::Table::State;

namespace {

// Positions of the fields of EMailAddr.cds. The address is kept in DateCreated.
enum : int { ID = 0, EMailName = 1, EMailAddr = 2, DateCreated = 3, LastUpdated = 4 };

// Formats a value as a date and time in the current locale's short form. The grid model is built
// with it.
QString dateText(const QVariant& value) {
    return QLocale().toString(value.toDateTime(), QLocale::ShortFormat);
}

}  // namespace

// typedInto holds one flag per field, indexed by field position: LastUpdated + 1 gives five
// entries, 0 to 4.
TEMailAddr1::TEMailAddr1(QWidget* parent)
    : QWidget(parent, Qt::Window),
      ClientDataSet11(quillon::schemas::emailAddr()),
      typedInto(LastUpdated + 1) {
    EMailAddr1 = this;
    setObjectName("EMailAddr1");
    setWindowTitle("EMail Contacts");
    // With no main window the style is not followed. wearMainStyle still runs on every show.
    if (Quillon1) Quillon1->FollowStyle(this, [this] { wearMainStyle(); });
    buildControls();
    // The layout keeps the width at least what the buttons of the worn style need, so a style
    // with wide buttons widens the window rather than cutting their captions.
    setFixedHeight(kHeight);
    resize(kWidth, kHeight);
}

TEMailAddr1::~TEMailAddr1() {
    // Unsaved posted rows and deletions reach the file when the program ends.
    quillon::closeReporting(ClientDataSet11);
    // A box losing its focus while the window goes must not reach the members already gone.
    for (QLineEdit* box : findChildren<QLineEdit*>()) box->disconnect(this);
    // The global is cleared only if it still points here, so a newer window's registration
    // survives.
    if (EMailAddr1 == this) EMailAddr1 = nullptr;
}

void TEMailAddr1::buildControls() {
    auto* boxes = new QGridLayout;
    const auto addBox = [&](int column, const QString& name, const QString& caption) {
        auto* box = new QLineEdit;
        box->setObjectName(name);
        auto* label = new QLabel(caption);
        label->setBuddy(box);
        boxes->addWidget(label, 0, column);
        boxes->addWidget(box, 1, column);
        return box;
    };
    Edit1 = addBox(0, "Edit1", "To EMail Name");
    Edit2 = addBox(1, "Edit2", "To EMail Address");

    auto* buttons = new QHBoxLayout;
    const auto addButton = [&](const QString& name, const QString& caption) {
        QPushButton* button = quillon::forms::newButton(name, caption);
        buttons->addWidget(button);
        return button;
    };
    SelectBtn = addButton("SelectBtn", "Select");
    AddBtn = addButton("AddBtn", "New");
    SaveBtn = addButton("SaveBtn", "Save");
    DelBtn = addButton("DelBtn", "Delete");
    CancelBtn = addButton("CancelBtn", "Cancel");
    HelpBtn = addButton("HelpBtn", "Help");

    // The model reads its rows from ClientDataSet11 and is handed dateText for turning values into
    // text.
    gridModel = new quillon::TableGridModel(ClientDataSet11, dateText, this);
    Grid1 = new QTableView;
    Grid1->setObjectName("Grid1");
    Grid1->setAccessibleName("Contacts");
    Grid1->setModel(gridModel);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Creation: the ID and the address columns hidden, name columns 150 wide.
    Grid1->setColumnHidden(ID, true);
    Grid1->setColumnHidden(DateCreated, true);
    Grid1->setColumnWidth(EMailName, 150);
    Grid1->setColumnWidth(EMailAddr, 150);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addWidget(Grid1, 1);
    layout->addLayout(buttons);

    // Only these two fields have boxes. textEdited fires for the user's typing but not for
    // setText, so showTable refilling a box never marks it as typed.
    for (const int field : {EMailName, DateCreated}) {
        QLineEdit* box = boundBox(field);
        connect(box, &QLineEdit::textEdited, this, [this, field] { typedInto[field] = true; });
        // The commit goes through runCommand as its own command. runCommand's commitBoundBoxes
        // already writes this box and clears its flag, so the inner commitBox then returns at
        // once.
        connect(box, &QLineEdit::editingFinished, this,
                [this, field] { runCommand([this, field] { commitBox(field); }); });
    }
    connect(Grid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // showingRow is set while showTable moves the selection itself, so only a row the
                // user picks moves the table.
                if (!showingRow && current.isValid()) Grid1RowChosen(current.row());
            });
    // Each button is paired with its handler and connected in one loop.
    const std::pair<QPushButton*, void (TEMailAddr1::*)()> commands[] = {
        {SelectBtn, &TEMailAddr1::SelectBtnClick}, {AddBtn, &TEMailAddr1::AddBtnClick},
        {SaveBtn, &TEMailAddr1::SaveBtnClick},     {DelBtn, &TEMailAddr1::DelBtnClick},
        {CancelBtn, &TEMailAddr1::CancelBtnClick}, {HelpBtn, &TEMailAddr1::HelpBtnClick}};
    for (const auto& [button, handler] : commands)
        connect(button, &QPushButton::clicked, this, handler);
}

void TEMailAddr1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous shows, such as the window system restoring a minimized window, do not reopen the
    // table or move its row.
    if (!event->spontaneous()) FormShow();
}

void TEMailAddr1::closeEvent(QCloseEvent* event) {
    // The table is written and closed before the base class handles the close.
    FormClose();
    QWidget::closeEvent(event);
}

// The file is EMailAddr.cds in ROOTPATH, joined with FILE_DELIM. Its index field is set to
// EMailName after every open.
void TEMailAddr1::OpenDataFile11() {
    quillon::openOrCreate(ClientDataSet11,
                          Quillon1->ROOTPATH + Quillon1->FILE_DELIM + "EMailAddr.cds");
    ClientDataSet11.setIndexFieldNames("EMailName");
}

void TEMailAddr1::wearMainStyle() {
    setStyleSheet(Quillon1->styleSheet());
    Quillon1->SetGridColor();
    gridModel->setTextColor(quillon::mail::gridTextColour(this, Quillon1->GRIDFONT_CLR));
}

// After opening, the first row is put into edit, or a new row is appended when the book is empty,
// so the boxes always write into a row. showTable then refills the grid and the boxes from
// whatever state these steps left.
void TEMailAddr1::FormShow() {
    quillon::guarded([this] {
        OpenDataFile11();
        wearMainStyle();
        Edit1->setFocus();
        gridModel->readRows();
        if (ClientDataSet11.isEmpty()) {
            ClientDataSet11.append();
        } else {
            ClientDataSet11.first();
            ClientDataSet11.edit();
        }
    });
    showTable();
}

void TEMailAddr1::FormClose() {
    // Closing drops a row still being typed and writes the posted ones.
    quillon::closeReporting(ClientDataSet11);
    showTable();
}

// Maps a field to its box: EMailName to Edit1, DateCreated (the address) to Edit2, and any other
// field to null. Callers pass only those two fields.
QLineEdit* TEMailAddr1::boundBox(int field) const {
    return field == EMailName ? Edit1 : field == DateCreated ? Edit2 : nullptr;
}

// Writes a box into the current row only if the user typed in it since it was last filled. For
// example, typing "Ann" into Edit1 in an empty book while browsing appends a row and sets
// EMailName to "Ann".
void TEMailAddr1::commitBox(int field) {
    if (!typedInto[field]) return;
    typedInto[field] = false;
    const QString text = boundBox(field)->text();
    // Text equal to the stored value leaves the row's state alone, so typing and then undoing does
    // not put a browsed row into edit.
    if (text == ClientDataSet11.field(field).toString()) return;
    if (ClientDataSet11.state() == State::Browse) {
        if (ClientDataSet11.isEmpty())
            ClientDataSet11.append();
        else
            ClientDataSet11.edit();
    }
    ClientDataSet11.setField(field, text);
}

void TEMailAddr1::commitBoundBoxes() {
    for (const int field : {EMailName, DateCreated}) commitBox(field);
}

// Every command first commits the typed boxes, so Save posts what is on screen and Delete or a
// move acts after it is written. showTable then shows the result.
void TEMailAddr1::runCommand(const std::function<void()>& command) {
    // A box losing its focus as the window closes finds the table closed: nothing to write.
    if (!ClientDataSet11.active()) return;
    quillon::guarded([&] {
        commitBoundBoxes();
        command();
    });
    showTable();
}

// Rebuilds the grid rows, selects the table's current row (or clears the selection when the model
// reports none), and refills both boxes. Their typed flags are reset because the text now matches
// the fields.
void TEMailAddr1::showTable() {
    quillon::guarded([this] {
        gridModel->readRows();
        showingRow = true;
        gridModel->showCurrentRow();
        const int row = gridModel->currentGridRow();
        if (row >= 0)
            Grid1->setCurrentIndex(gridModel->index(row, EMailName));
        else
            Grid1->clearSelection();
        showingRow = false;
        for (const int field : {EMailName, DateCreated}) {
            boundBox(field)->setText(ClientDataSet11.field(field).toString());
            typedInto[field] = false;
        }
    });
}

// The ID is read now, while the grid row still means the chosen contact.
void TEMailAddr1::Grid1RowChosen(int gridRow) {
    const QVariant chosenId = gridModel->valueAt(gridRow, ID);
    // The grid is rebuilt after the move, so the move waits until the grid's own click ends.
    QMetaObject::invokeMethod(
        this,
        [this, chosenId] {
            // A row with no ID, or the contact already current, causes no move and no commit.
            if (chosenId.isNull() || chosenId == ClientDataSet11.field(ID)) return;
            runCommand([this, chosenId] { ClientDataSet11.locate("ID", chosenId); });
        },
        Qt::QueuedConnection);
}

// Hands over the address box's text and closes the window. Closing runs FormClose.
void TEMailAddr1::SelectBtnClick() {
    // The box's text, saved or not.
    quillon::mail::handOverAddress(Edit2->text());
    close();
}

// Any typed text is committed to the current row before the new row is appended. showTable then
// empties the boxes from the new row.
void TEMailAddr1::AddBtnClick() {
    runCommand([this] {
        ClientDataSet11.append();
        Edit1->setFocus();
    });
}

// Only a row in Edit or Insert is posted. For example, typing a name in an empty book while
// browsing makes the commit append a row, which this command then posts.
void TEMailAddr1::SaveBtnClick() {
    runCommand([this] {
        const State state = ClientDataSet11.state();
        if (state == State::Edit || state == State::Insert) ClientDataSet11.post();
    });
}

// A row still being inserted is dropped. A row in edit, or a browsed row in a non-empty table, is
// removed. Browsing an empty table does nothing.
void TEMailAddr1::DelBtnClick() {
    runCommand([this] {
        const State state = ClientDataSet11.state();
        if (state == State::Insert)
            ClientDataSet11.cancel();
        else if (state == State::Edit || (state == State::Browse && !ClientDataSet11.isEmpty()))
            ClientDataSet11.remove();
    });
}

// Closing runs FormClose, which drops an unposted row. A box losing focus afterwards finds the
// table closed, so its typing is not written.
void TEMailAddr1::CancelBtnClick() { close(); }

void TEMailAddr1::HelpBtnClick() { THelpWin1::ShowHelp("email_address_list.htm"); }
