// The password window's buttons.
#include <QComboBox>
#include <QLineEdit>

#include "help/helpwin1.h"
#include "mainwindow/quillon1.h"
#include "passwords/password_fields.h"
#include "passwords/passwords1.h"
#include "platform/dialogs/dialog_service.h"
#include "platform/grid/table_grid_model.h"

using namespace quillon::passwordfields;
using State = quillon::Table::State;

void TPasswords1::AddPassBtnClick() {
    runCommand([this] {
        // The new row hides the rows from the grid's copy, so the copy is taken once the
        // row being left has been posted or dropped.
        settlePendingRow();
        gridModel->readRows();
        ClientDataSet4.append();
        Edit1->setFocus();
    });
}

void TPasswords1::SavePassBtnClick() {
    runCommand([this] {
        // After an earlier save the row is no longer being edited: edit it again (or start a
        // new row on an empty table) rather than fail.
        if (ClientDataSet4.state() == State::Browse) ClientDataSet4.edit();
        ClientDataSet4.setField(URLName, Edit1->text());
        ClientDataSet4.setField(URL, Edit2->text());
        ClientDataSet4.setField(UserID, Edit3->text());
        ClientDataSet4.setField(Password, ConvertPassword(Edit4->text()));
        ClientDataSet4.post();
        ClientDataSet4.saveToFile();
    });
}

void TPasswords1::DeleteBtnClick() {
    runCommand([this] {
        const State state = ClientDataSet4.state();
        const bool noRow =
            state == State::Inactive || (state == State::Browse && ClientDataSet4.isEmpty());
        if (noRow) return;
        const auto answer = quillon::DialogService::instance().askWarning(
            this, "Do you want to Delete Password for - " + Edit1->text() + " ?");
        if (answer == quillon::DialogService::Answer::No) return;
        ClientDataSet4.remove();
    });
}

void TPasswords1::EditListBtnClick() {
    runCommand([this] { ClientDataSet4.edit(); });
}

void TPasswords1::NextBtnClick() {
    runCommand([this] { ClientDataSet4.next(); });
}

void TPasswords1::PriorBtnClick() {
    runCommand([this] { ClientDataSet4.prior(); });
}

void TPasswords1::GoBtnClick() {
    runCommand([this] {
        const QString address = Edit2->text();
        if (address.trimmed().isEmpty()) return;
        Quillon1->Edit1->setEditText(address);
        Quillon1->GoBtnClick();
    });
}

void TPasswords1::HelpBtnClick() {
    runCommand([] { THelpWin1::ShowHelp("creating_and_saving_passwords.htm"); });
}
