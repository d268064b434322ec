#pragma once

#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <QVector>

#include "tests/support/app_fixture.h"
#include "tests/support/qt_printers.h"

class QAbstractItemModel;
class QLineEdit;

namespace quillon::testing {

struct StoredList {
    QString name;
    QString description;
    QVariant iconPath;
};

struct StoredAddress {
    QString listName;
    QString url;
};

// A data folder holding list tables written before the program starts, and ways to act on the
// list windows as the user does.
class ListsFixture : public AppFixture {
protected:
    void writeLists(const QVector<StoredList>& lists);
    void writeAddresses(const QVector<StoredAddress>& addresses);
    // The list names of ListDefs.cds as the file holds them, in key order.
    QStringList storedListNames();
    // A small local page; its address as the program opens local files.
    QString writePage(const QString& name);

    // Replaces the text of a box by typing, as the user would.
    static void type(QLineEdit* box, const QString& text);
    // The lists tree as "name" for list nodes and "  address" for their children.
    static QStringList treeOutline();
    static QAbstractItemModel* treeModel();
    static QModelIndex listNode(int list);
    static QModelIndex urlNode(int list, int address);
};

}  // namespace quillon::testing
