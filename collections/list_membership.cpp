/*
 * Ties the address rows of ListDtl.cds to list names. It reads every row into plain records,
 * groups them under a key, and tests whether a list has any rows. Matching a name and keying a
 * group both trim blanks at the ends, so a lookup through listKey() finds the same rows that
 * sameListName() accepts.
 */
#include "collections/list_membership.h"

#include <algorithm>

#include "collections/list_fields.h"
#include "tables/table.h"

namespace quillon::lists {

bool sameListName(const QVariant& storedName, const QString& listName) {
    // A null stored name never matches, not even an empty listName; " News " and "News" match.
    return !storedName.isNull() && storedName.toString().trimmed() == listName.trimmed();
}

QVector<AddressRow> readAddressRows(Table& listDtl) {
    QVector<AddressRow> rows;
    // Clearing the filter lets the walk see every row, not only those of the list now shown; the
    // walk leaves the cursor past the last row.
    listDtl.setFilter({});
    for (listDtl.first(); !listDtl.eof(); listDtl.next()) {
        rows.append({listDtl.field(DtlID), listDtl.field(DtlListName), listDtl.field(DtlURL),
                     listDtl.field(DtlDateCreated)});
    }
    return rows;
}

QString listKey(const QString& listName) { return listName.trimmed(); }

AddressesByList groupByList(const QVector<AddressRow>& rows) {
    AddressesByList lists;
    for (const AddressRow& row : rows) {
        // Rows with a null list name fall out of the grouping altogether.
        if (!row.listName.isNull()) lists[listKey(row.listName.toString())].append(row);
    }
    return lists;
}

bool hasAddresses(Table& listDtl, const QString& listName) {
    const QVector<AddressRow> rows = readAddressRows(listDtl);
    return std::any_of(rows.begin(), rows.end(),
                       [&](const AddressRow& row) { return sameListName(row.listName, listName); });
}

}  // namespace quillon::lists
