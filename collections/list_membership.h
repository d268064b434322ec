#pragma once

#include <QHash>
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
// The rows of every list, each list's rows in the order given, found by listKey().
using AddressesByList = QHash<QString, QVector<AddressRow>>;
AddressesByList groupByList(const QVector<AddressRow>& rows);
// The key under which groupByList() keeps a list's rows (the same rule as sameListName()).
QString listKey(const QString& listName);
// True when at least one row of ListDtl.cds belongs to the list.
bool hasAddresses(Table& listDtl, const QString& listName);

}  // namespace quillon::lists
