// The password window's buttons.
#include <QComboBox>
#include <QLineEdit>

#include "passwords/password_fields.h"
#include "passwords/passwords_window.h"
#include "platform/dialogs/dialog_service.h"
#include "platform/grid/table_grid_model.h"

using namespace quillon::passwordfields;
using State = quillon::Table::State;

void PasswordsWindow::addSite() {
    runCommand([this] {
        // The new row hides the rows from the grid's copy, so the copy is taken once the
        // row being left has been posted or dropped.
        settlePendingRow();
        gridModel_->readRows();
        sites_.append();
        siteNameBox_->setFocus();
    });
}

void PasswordsWindow::saveSite() {
    runCommand([this] {
        passwordStore_.savePassword(siteNameBox_->text(), addressBox_->text(), userIdBox_->text(),
                                    passwordBox_->text());
    });
}

void PasswordsWindow::deleteSite() {
    runCommand([this] {
        const State state = sites_.state();
        const bool noRow = state == State::Inactive || (state == State::Browse && sites_.isEmpty());
        if (noRow) return;
        const auto answer = quillon::DialogService::instance().askWarning(
            this, "Do you want to Delete Password for - " + siteNameBox_->text() + " ?");
        if (answer == quillon::DialogService::Answer::No) return;
        sites_.remove();
    });
}

void PasswordsWindow::editSite() {
    runCommand([this] { sites_.edit(); });
}

void PasswordsWindow::nextSite() {
    runCommand([this] { sites_.next(); });
}

void PasswordsWindow::priorSite() {
    runCommand([this] { sites_.prior(); });
}

void PasswordsWindow::openSiteAddress() {
    runCommand([this] {
        const QString address = addressBox_->text();
        if (address.trimmed().isEmpty()) return;
        if (openAddress_) openAddress_(address);
    });
}

void PasswordsWindow::setAddressOpener(std::function<void(const QString&)> opener) {
    openAddress_ = std::move(opener);
}
