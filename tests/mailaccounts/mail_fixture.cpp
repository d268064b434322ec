/*
 * Helpers for the mail-account tests, built on the base program fixture. SetUp clears the shared
 * current account after the base setup, so no account carries over from an earlier test.
 * writeAccounts builds EMailCfg.cds in the data folder from plain rows, scrambling the passwords,
 * and the tests call it before starting the program. storedAccounts reads that file back in table
 * order, with the passwords still scrambled. showSetup shows the setup dialog through its driver.
 */
#include "tests/mailaccounts/mail_fixture.h"

#include "mail/account_current.h"
#include "mail/account_fields.h"
#include "passwords/scrambling.h"
#include "tables/schemas.h"

namespace quillon::testing {

using namespace mail;
namespace AccountField = accountfields;

void MailFixture::SetUp() {
    AppFixture::SetUp();
    // currentAccount() returns shared state: assigning an empty account resets it for every test,
    // whether or not accounts are written.
    currentAccount() = {};
}

void MailFixture::writeAccounts(const QList<AccountRow>& rows) {
    Table table(schemas::emailCfg());
    table.setFileName(dataPath("EMailCfg.cds"));
    table.createDataSet();
    for (const AccountRow& row : rows) {
        table.append();
        // The array is in field order, position i going to field i. A missing port or a null
        // password gives a null QVariant and so an empty field. An empty but non-null password is
        // scrambled like any other.
        const QVariant values[] = {
            row.accountName,
            row.popServer,
            row.popPort ? QVariant(*row.popPort) : QVariant(),
            row.popAccount,
            row.popPassword.isNull() ? QVariant() : QVariant(scramblePassword(row.popPassword)),
            row.emailAddress,
            row.smtpServer,
            row.smtpPort ? QVariant(*row.smtpPort) : QVariant(),
            row.smtpType,
            row.smtpAccount,
            row.smtpPassword.isNull() ? QVariant() : QVariant(scramblePassword(row.smtpPassword))};
        // The inclusive bound takes positions 0 through SMTPPassword. These index the eleven
        // values above, so their order must match the schema's field order.
        for (int pos = 0; pos <= AccountField::SMTPPassword; ++pos)
            table.setField(pos, values[pos]);
        table.setField(AccountField::LastUpdated, "written by the test");
        table.post();
    }
    // Saves once after all rows are posted. With an empty list this still writes a file, one with
    // no rows.
    table.saveToFile();
    table.close();
}

QList<AccountRow> MailFixture::storedAccounts() {
    Table table(schemas::emailCfg());
    openAccountTable(table, dataPath("EMailCfg.cds"));
    QList<AccountRow> rows;
    // Walks the rows from first to end. readAccountRow takes the stored fields as they are, so the
    // tests compare passwords with scramblePassword.
    for (table.first(); !table.eof(); table.next()) rows << readAccountRow(table);
    table.close();
    return rows;
}

void MailFixture::showSetup() { setup().show(); }

}  // namespace quillon::testing
