/*
 * Drives the password window by object names: buttons are activated programmatically, the four
 * text boxes are filled and read back in the same fixed order, and the grid and eye picture are
 * handed out for direct checks.
 */
#include "tests/support/passwords_window_driver.h"

#include <QAbstractButton>
#include <QTableView>

#include "passwords/mask_picture.h"

namespace quillon::testing {

void PasswordsWindowDriver::click(const QString& button) const {
    // A missing button is skipped without a failure.
    if (auto* pressed = find<QAbstractButton>(button)) pressed->click();
}

void PasswordsWindowDriver::fillBoxes(const QString& name, const QString& address,
                                      const QString& userId, const QString& password) const {
    type("Edit1", name);
    type("Edit2", address);
    type("Edit3", userId);
    type("Edit4", password);
}

QStringList PasswordsWindowDriver::shownSite() const {
    return {text("Edit1"), text("Edit2"), text("Edit3"), text("Edit4")};
}

QTableView* PasswordsWindowDriver::grid() const { return find<QTableView>("Grid1"); }

MaskPicture* PasswordsWindowDriver::maskPicture() const { return find<MaskPicture>("Image2"); }

}  // namespace quillon::testing
