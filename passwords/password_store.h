#pragma once

#include <QObject>
#include <QVariant>
#include <functional>

#include "tables/table.h"

namespace quillon {

// The saved web site passwords (Passwords.cds, kept in URL order): a site's name, address, user
// ID and password, stored scrambled (passwords/scrambling.h). The password window edits them
// row by row; the backup copies the file.
//
// What a caller may rely on:
// - The table is read by open() (when the password window is made) and written by savePassword()
//   and when the store is destroyed. A file that cannot be read is reported once and the table
//   stays closed.
// - A new row starts with the page given by `currentPage` (its name and address), an empty user
//   ID and password and the time it was started; startedAt() then tells that time.
// - Operations that throw TableError leave the row as the table layer leaves it; callers run
//   them guarded.
class PasswordStore : public QObject {
    Q_OBJECT

public:
    struct Page {
        QString name;
        QString address;
    };

    PasswordStore(std::function<QString()> tablePath, std::function<Page()> currentPage,
                  QObject* parent = nullptr);
    ~PasswordStore() override;  // writes a table holding changes, reporting a failure

    // (Re)reads the table from its file in URL order.
    void open();
    // The first site being edited, or in an empty table a new site started and typed into
    // (a move stores it).
    void startOnFirstSite();
    bool isOpen() const { return sites_.active(); }

    // The current site (or a new one in an empty table) takes these texts, the password
    // scrambled; the row is posted and the file written.
    void savePassword(const QString& name, const QString& address, const QString& userId,
                      const QString& plainPassword);
    // The plain password of the current row.
    QString currentPassword() const;

    // The password window moves through the table and edits it row by row.
    Table& table() { return sites_; }

signals:
    // The table was read (again).
    void opened();
    // A new site was started at `created`.
    void siteStarted(const QDateTime& created);

private:
    void startSite(Table& table);

    std::function<QString()> pathOfTable_;
    std::function<Page()> pageOfNewSites_;
    Table sites_;
};

}  // namespace quillon
