// The password window's buttons.
#include <QComboBox>
#include <QLineEdit>

#include "help/help_window.h"
#include "mainwindow/main_window.h"
#include "passwords/password_fields.h"
#include "passwords/passwords_window.h"
#include "platform/dialogs/dialog_service.h"
#include "platform/grid/table_grid_model.h"

using namespace quillon::passwordfields;
using State = quillon::Table::State;

void PasswordsWindow::AddPassBtnClick() {
    runCommand([this] {
        // The new row hides the rows from the grid's copy, so the copy is taken once the
        // row being left has been posted or dropped.
        settlePendingRow();
        // This copy of the rows is taken after settling the row being left and before the new row
        // is appended.
        gridModel->readRows();
        sites.append();
        Edit1->setFocus();
    });
}

void PasswordsWindow::SavePassBtnClick() {
    runCommand([this] {
        // The store scrambles the password, posts the row and writes the file.
        passwordStore.savePassword(Edit1->text(), Edit2->text(), Edit3->text(), Edit4->text());
    });
}

void PasswordsWindow::DeleteBtnClick() {
    runCommand([this] {
        const State state = sites.state();
        // Nothing to delete when the table is closed, or when it is browsing with no rows. A row
        // in edit or insert counts as one.
        const bool noRow = state == State::Inactive || (state == State::Browse && sites.isEmpty());
        if (noRow) return;
        const auto answer = quillon::DialogService::instance().askWarning(
            this, "Do you want to Delete Password for - " + Edit1->text() + " ?");
        // Only an explicit No cancels; any other answer deletes.
        if (answer == quillon::DialogService::Answer::No) return;
        sites.remove();
    });
}

void PasswordsWindow::EditListBtnClick() {
    runCommand([this] { sites.edit(); });
}

// Moves also go through runCommand, so typed text is committed before the row changes.
void PasswordsWindow::NextBtnClick() {
    runCommand([this] { sites.next(); });
}

void PasswordsWindow::PriorBtnClick() {
    runCommand([this] { sites.prior(); });
}

void PasswordsWindow::GoBtnClick() {
    runCommand([this] {
        const QString address = Edit2->text();
        // A blank or spaces-only address opens nothing.
        if (address.trimmed().isEmpty()) return;
        Quillon1->openAddress(address);
    });
}

void PasswordsWindow::HelpBtnClick() {
    // Help also commits typed text first, like every button.
    runCommand([] { HelpWindow::ShowHelp("creating_and_saving_passwords.htm"); });
}
