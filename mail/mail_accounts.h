#pragma once

#include <QObject>
#include <QVector>
#include <functional>
#include <optional>

#include "mail/account_record.h"
#include "mail/account_store.h"
#include "tables/table.h"

namespace quillon::mail {

// The mail accounts (EMailCfg.cds, readable by its owner only), held once for the mail window,
// the setup dialog and the accounts received from the paired device.
//
// What a caller may rely on:
// - The table is read by open() when a window needs it (never at start-up), with the account
//   steps of account_store.h attached; it is written when the setup dialog saves, when a
//   received account is stored, when close() runs with changes and when the store is destroyed.
//   A file that cannot be read is reported once and the table stays closed.
// - accounts() is the list of accounts as last read or written, in name order: open(), close(),
//   saveEditedRow() and storeReceived() refresh it and then emit accountsChanged(). Reading it
//   never moves the table's current row, which is the row the setup dialog shows.
// - Operations that throw TableError leave the rows as the table layer leaves them (a received
//   row that was not posted is dropped); callers run them guarded.
class MailAccounts : public QObject {
    Q_OBJECT

public:
    // `tablePath` gives the full path of EMailCfg.cds, asked each time the table is opened.
    explicit MailAccounts(std::function<QString()> tablePath, QObject* parent = nullptr);
    ~MailAccounts() override;  // writes a table holding changes, reporting a failure

    // (Re)reads the table from its file, writing it first when it holds changes; the first
    // row is current. False when the file cannot be read.
    bool open();
    // Drops a row not posted, writes the table when it holds changes and closes it.
    void close();
    bool isOpen() const { return accountTable_.active(); }

    const QVector<AccountRow>& accounts() const { return rows_; }
    // The first account whose name is `name`, as last read.
    std::optional<AccountRow> account(const QString& name) const;

    // Posts the row the setup dialog edits and writes the file. A row the table refuses stays
    // being edited.
    void saveEditedRow();
    // Stores a received record (see storeAccountRecord), writes the file and returns the
    // account's name. The stored row is current.
    QString storeReceived(const AccountRecord& record);

    // The setup dialog edits the table row by row; the backup copies its file.
    Table& table() { return accountTable_; }

signals:
    void accountsChanged();

private:
    void readRows();

    std::function<QString()> pathOfTable_;
    Table accountTable_;
    QVector<AccountRow> rows_;
};

}  // namespace quillon::mail
