#pragma once

#include <QObject>
#include <functional>

#include "tables/table.h"

namespace quillon::mail {

// The mail contacts (EMailAddr.cds): a name and an address per row, the address kept in the
// field DateCreated. The address book edits them row by row.
//
// What a caller may rely on:
// - The table is read by open() each time the address book is shown (never at start-up), in
//   name order, and written by close() and when the store is destroyed; a save only posts.
//   A file that cannot be read is reported once and the table stays closed: every operation
//   then does nothing.
// - After open() the first contact is being edited, or in an empty book a new one is started.
// - Every operation ends with changed(); one that throws TableError leaves the row as the
//   table layer leaves it. Callers run them guarded.
class ContactStore : public QObject {
    Q_OBJECT

public:
    // Positions of the fields, by their names in the file. The name is EMailName, the address
    // DateCreated.
    enum Field : int { ID = 0, EMailName = 1, EMailAddr = 2, DateCreated = 3, LastUpdated = 4 };

    // `tablePath` gives the full path of EMailAddr.cds, asked each time the table is opened.
    explicit ContactStore(std::function<QString()> tablePath, QObject* parent = nullptr);
    ~ContactStore() override;  // writes posted rows, reporting a failure

    void open();
    // Drops a row still being typed and writes the posted ones.
    void close();
    bool isOpen() const { return contacts_.active(); }

    // Writes `text` into a field of the current contact, starting one in an empty book.
    void changeContact(Field field, const QString& text);
    void startContact();
    // Posts the contact being typed; nothing when none is.
    void saveContact();
    // Drops a contact being started, else removes the current one.
    void deleteContact();
    // Makes the contact with this ID current; false when there is none.
    bool goToContact(const QVariant& id);

    // The address book's grid shows the table and its current row.
    Table& table() { return contacts_; }

signals:
    void changed();

private:
    std::function<QString()> pathOfTable_;
    Table contacts_;
};

}  // namespace quillon::mail
