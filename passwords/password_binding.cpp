// How the password window's boxes and grid follow the table, and how typed text gets back.
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "mainwindow/main_window.h"
#include "passwords/password_fields.h"
#include "passwords/passwords_window.h"
#include "platform/grid/table_grid_model.h"
#include "tables/opener.h"

using namespace quillon::passwordfields;
using State = quillon::Table::State;

QLineEdit* PasswordsWindow::boundBox(int field) const {
    switch (field) {
        case URLName:
            return Edit1;
        case URL:
            return Edit2;
        case UserID:
            return Edit3;
        default:
            return nullptr;
    }
}

void PasswordsWindow::commitBox(int field) {
    if (!typedInto[field]) return;
    typedInto[field] = false;
    const QString text = boundBox(field)->text();
    if (text == sites.field(field).toString()) return;
    if (sites.state() == State::Browse) sites.edit();
    sites.setField(field, text);
}

void PasswordsWindow::commitBoundBoxes() {
    for (const int field : {URLName, URL, UserID}) commitBox(field);
}

void PasswordsWindow::runCommand(const std::function<void()>& command) {
    quillon::guarded([&] {
        commitBoundBoxes();
        command();
    });
    showTable();
}

void PasswordsWindow::settlePendingRow() {
    const State state = sites.state();
    if (state == State::Edit || state == State::Insert) sites.locate("ID", sites.field(ID));
}

void PasswordsWindow::showTable() {
    quillon::guarded([this] {
        gridModel->readRows();
        showGrid();
        showBoundFields();
    });
}

void PasswordsWindow::showGrid() {
    showingRow = true;
    gridModel->showCurrentRow();
    const int row = gridModel->currentGridRow();
    if (row >= 0) {
        Grid1->setCurrentIndex(gridModel->index(row, URLName));
    } else {
        Grid1->clearSelection();
    }
    showingRow = false;
}

void PasswordsWindow::showBoundFields() {
    for (const int field : {URLName, URL, UserID}) {
        boundBox(field)->setText(sites.field(field).toString());
        typedInto[field] = false;
    }
    Label5->setText(dateText(sites.field(DateCreated)));
    Edit5->setText(sites.field(ID).toString());
}

void PasswordsWindow::Grid1RowChosen(int gridRow) {
    const QVariant chosenId = gridModel->valueAt(gridRow, ID);
    // The grid is rebuilt after the move, so the move waits until the grid's own click ends.
    QMetaObject::invokeMethod(
        this,
        [this, chosenId] {
            if (chosenId == sites.field(ID)) return;
            runCommand([this, chosenId] { sites.locate("ID", chosenId); });
        },
        Qt::QueuedConnection);
}
