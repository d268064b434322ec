/*
 * Brings the address book to the front, types into its boxes through the shared key-by-key helper,
 * and clicks contact rows at the positions where they are drawn.
 */
#include "tests/support/address_book_driver.h"

#include <QTest>

#include "app/application.h"
#include "tests/support/accounts_dialog_driver.h"

namespace quillon::testing {

AddressBookDriver::AddressBookDriver(Application& app) : WindowDriver(app.addressBook()) {}

void AddressBookDriver::show() const {
    window().show();
    // raise and activateWindow put the window on top with focus before the wait for exposure, so
    // typed keys reach it.
    window().raise();
    window().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window()));
}

void AddressBookDriver::enter(QLineEdit* box, const QString& text) const {
    typeAndReturn(box, text);
}

void AddressBookDriver::clickContact(int row) const {
    QTableView* grid = contactsGrid();
    // The click lands on column 1 of the row. An invalid rect means the row is off screen, which
    // fails the test, but the click is still sent.
    const QRect cell = grid->visualRect(grid->model()->index(row, 1));
    EXPECT_TRUE(cell.isValid()) << "no contact row " << row << " on screen";
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

}  // namespace quillon::testing
