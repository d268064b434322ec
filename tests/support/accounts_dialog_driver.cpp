/*
 * Drives the mail setup dialog from a test. typeAndReturn replaces a line edit's text with
 * synthetic key events followed by Return, and the driver shows the dialog without blocking.
 */
#include "tests/support/accounts_dialog_driver.h"

#include <QCoreApplication>
#include <QTest>

#include "app/application.h"

namespace quillon::testing {

void typeAndReturn(QLineEdit* box, const QString& text) {
    if (!box) return;
    box->setFocus();
    box->selectAll();
    // An empty text is typed as Delete over the selection, so the box ends up empty instead of
    // keeping its old text.
    if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Delete);
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents();
}

AccountsDialogDriver::AccountsDialogDriver(Application& app) : WindowDriver(app.accountsDialog()) {}

void AccountsDialogDriver::show() const {
    window().show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window()));
}

}  // namespace quillon::testing
