#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

namespace quillon {
class Table;
}

namespace quillon::lists {

// Two list names name the same list when they agree once the blanks at both ends of each are
// trimmed. Every reader that ties an address row (or a tree node, or a typed name) to a list
// decides by this, so a list saved with blanks around its name keeps its addresses.
bool sameListName(const QVariant& storedName, const QString& listName);

// One row of ListDtl.cds.
struct AddressRow {
    QVariant id;
    QVariant listName;
    QVariant url;
    QVariant dateCreated;
};

// Every row of ListDtl.cds in the table's order; the filter is left empty.
QVector<AddressRow> readAddressRows(Table& listDtl);
// The rows of one list, in the order given.
QVector<AddressRow> addressesOf(const QVector<AddressRow>& rows, const QString& listName);
// True when at least one row of ListDtl.cds belongs to the list.
bool hasAddresses(Table& listDtl, const QString& listName);

}  // namespace quillon::lists
