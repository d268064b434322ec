/*
 * Brings the mail window to the front and lists what its account combo and attachment list hold.
 * It also clicks message rows and attachment entries at the positions where they are drawn.
 */
#include "tests/support/mail_window_driver.h"

#include <QTest>

#include "app/application.h"

namespace quillon::testing {

MailWindowDriver::MailWindowDriver(Application& app) : WindowDriver(app.mailWindow()) {}

void MailWindowDriver::show() const {
    window().show();
    window().raise();
    // raise and activateWindow put the window on top with focus before the wait for exposure.
    window().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window()));
}

QStringList MailWindowDriver::accounts() const {
    QStringList names;
    const QComboBox* box = accountsBox();
    // The loop checks box first, so a missing combo gives an empty list.
    for (int i = 0; box && i < box->count(); ++i) names << box->itemText(i);
    return names;
}

QStringList MailWindowDriver::attachments() const {
    QStringList names;
    const QListWidget* list = attachmentList();
    // A missing list gives an empty result, as with the accounts.
    for (int row = 0; list && row < list->count(); ++row) names << list->item(row)->text();
    return names;
}

void MailWindowDriver::clickMessage(int row) const {
    QTableView* grid = messagesGrid();
    // The click lands on column 0 of the row. An invalid rect fails the test, but the click is
    // still sent to the rect's centre.
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    EXPECT_TRUE(cell.isValid()) << "no row " << row << " on screen";
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

void MailWindowDriver::doubleClickAttachment(int row) const {
    QListWidget* list = attachmentList();
    const QRect entry = list->visualItemRect(list->item(row));
    EXPECT_TRUE(entry.isValid()) << "no attachment " << row << " on screen";
    // A double click starts with the click that selects the entry.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, entry.center());
}

}  // namespace quillon::testing
