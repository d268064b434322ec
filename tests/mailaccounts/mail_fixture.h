#pragma once

#include <QLineEdit>
#include <QList>

#include "mail/account_store.h"
#include "tests/support/accounts_dialog_driver.h"
#include "tests/support/address_book_driver.h"
#include "tests/support/app_fixture.h"
#include "tests/support/mail_window_driver.h"

namespace quillon::testing {

// The program started over a data folder; accounts written before it starts, with their
// passwords given plain and stored scrambled.
class MailFixture : public AppFixture {
protected:
    void SetUp() override;

    void writeAccounts(const QList<mail::AccountRow>& rows);
    QList<mail::AccountRow> storedAccounts();
    // Shows the setup dialog as the mail window does, without blocking the test.
    void showSetup();
    // Types into a box as the user does and ends its editing with Return.
    static void type(QLineEdit* box, const QString& text) { typeAndReturn(box, text); }

    // The windows of the program started.
    MailWindowDriver mail() const { return MailWindowDriver(*app); }
    AccountsDialogDriver setup() const { return AccountsDialogDriver(*app); }
    AddressBookDriver book() const { return AddressBookDriver(*app); }
};

}  // namespace quillon::testing
