// How the password window's boxes and grid follow the table, and how typed text gets back.
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "passwords/password_fields.h"
#include "passwords/passwords_window.h"
#include "platform/grid/table_grid_model.h"
#include "tables/opener.h"

using namespace quillon::passwordfields;
using State = quillon::Table::State;

// Only the three typed fields have a box. Any other field gives null, and every caller here passes
// just those three.
QLineEdit* PasswordsWindow::boundBox(int field) const {
    switch (field) {
        case URLName:
            return siteNameBox_;
        case URL:
            return addressBox_;
        case UserID:
            return userIdBox_;
        default:
            return nullptr;
    }
}

// Commits only boxes the user typed into since they were last filled, and only when the text
// differs from the row. The flag is cleared first, so each piece of typing is committed at most
// once. A browsing row is put into edit before the field is set.
void PasswordsWindow::commitBox(int field) {
    if (!typedInto_[field]) return;
    typedInto_[field] = false;
    const QString text = boundBox(field)->text();
    if (text == sites_.field(field).toString()) return;
    if (sites_.state() == State::Browse) sites_.edit();
    sites_.setField(field, text);
}

void PasswordsWindow::commitBoundBoxes() {
    for (const int field : {URLName, URL, UserID}) commitBox(field);
}

// Typed text reaches the row before the command runs, so the command sees it. The table is redrawn
// afterwards even when the guarded part fails.
void PasswordsWindow::runCommand(const std::function<void()>& command) {
    quillon::guarded([&] {
        commitBoundBoxes();
        command();
    });
    showTable();
}

// Relies on a move settling a pending row: locating the row by its own ID posts or drops an edited
// or inserted row without leaving it.
void PasswordsWindow::settlePendingRow() {
    const State state = sites_.state();
    if (state == State::Edit || state == State::Insert) sites_.locate("ID", sites_.field(ID));
}

void PasswordsWindow::showTable() {
    quillon::guarded([this] {
        gridModel_->readRows();
        showGrid();
        showBoundFields();
    });
}

void PasswordsWindow::showGrid() {
    // While set, the grid's currentRowChanged handler ignores the index change made here, so
    // redrawing never counts as the user choosing a row.
    showingRow_ = true;
    gridModel_->showCurrentRow();
    const int row = gridModel_->currentGridRow();
    if (row >= 0) {
        sitesGrid_->setCurrentIndex(gridModel_->index(row, URLName));
    } else {
        sitesGrid_->clearSelection();
    }
    showingRow_ = false;
}

// Refilling clears the typed flags, so old typing is not committed over a different row. Setting
// the hidden ID box fires its textChanged, which refreshes the password box.
void PasswordsWindow::showBoundFields() {
    for (const int field : {URLName, URL, UserID}) {
        boundBox(field)->setText(sites_.field(field).toString());
        typedInto_[field] = false;
    }
    createdLabel_->setText(dateText(sites_.field(DateCreated)));
    rowIdBox_->setText(sites_.field(ID).toString());
}

void PasswordsWindow::gridRowChosen(int gridRow) {
    // The ID is read now because the grid rows are rebuilt before the queued move runs. Choosing
    // the row already current does nothing.
    const QVariant chosenId = gridModel_->valueAt(gridRow, ID);
    // The grid is rebuilt after the move, so the move waits until the grid's own click ends.
    QMetaObject::invokeMethod(
        this,
        [this, chosenId] {
            if (chosenId == sites_.field(ID)) return;
            runCommand([this, chosenId] { sites_.locate("ID", chosenId); });
        },
        Qt::QueuedConnection);
}
