/*
 * Helpers for the list tests. writeLists and writeAddresses build fresh ListDefs.cds and
 * ListDtl.cds files in the data folder before the program starts, and storedListNames reads the
 * definitions back in ListName order. The tree helpers walk the main window's lists tree model two
 * levels deep.
 */
#include "tests/lists/lists_fixture.h"

#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

#include "mainwindow/lists_tree_model.h"
#include "mainwindow/main_window.h"
#include "tables/schemas.h"
#include "tables/table.h"

namespace quillon::testing {

void ListsFixture::writeLists(const QVector<StoredList>& lists) {
    // createDataSet starts the file anew, so earlier rows are dropped. Fields are set by position,
    // and every row gets the same fixed creation time.
    Table table(schemas::listDefs());
    table.setFileName(dataPath("ListDefs.cds"));
    table.createDataSet();
    for (const StoredList& list : lists) {
        table.append();
        table.setField(1, list.name);
        table.setField(2, list.description);
        table.setField(3, list.iconPath);
        table.setField(4, QDateTime(QDate(2025, 3, 14), QTime(9, 26, 53)));
        table.post();
    }
    table.close();
}

void ListsFixture::writeAddresses(const QVector<StoredAddress>& addresses) {
    Table table(schemas::listDtl());
    table.setFileName(dataPath("ListDtl.cds"));
    table.createDataSet();
    for (const StoredAddress& address : addresses) {
        table.append();
        table.setField(1, address.listName);
        table.setField(2, address.url);
        table.setField(3, QDateTime(QDate(2025, 3, 15), QTime(0, 0)));
        table.post();
    }
    table.close();
}

QStringList ListsFixture::storedListNames() {
    Table table(schemas::listDefs());
    table.setFileName(dataPath("ListDefs.cds"));
    table.open();
    // Setting the index before first() makes the walk follow ListName order rather than file
    // order.
    table.setIndexFieldNames("ListName");
    QStringList names;
    for (table.first(); !table.eof(); table.next()) names << table.field(1).toString();
    table.close();
    return names;
}

QString ListsFixture::writePage(const QString& name) {
    QFile page(dataPath(name));
    // Title and body are both the file name, so a test can tell pages apart by title.
    if (page.open(QIODevice::WriteOnly))
        page.write("<html><head><title>" + name.toUtf8() + "</title></head><body>" + name.toUtf8() +
                   "</body></html>");
    return "File:" + dataPath(name);
}

void ListsFixture::type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    // For empty text, select-all followed by Backspace clears the box. Otherwise the typed keys
    // replace the selection.
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else
        QTest::keyClicks(box, text);
}

QStringList ListsFixture::treeOutline() {
    QStringList outline;
    const QAbstractItemModel* tree = treeModel();
    // Only two levels are visited: list nodes at the top and their address children. Each node is
    // shown by its TagStringRole, with children indented two spaces.
    for (int i = 0; i < tree->rowCount(); ++i) {
        const QModelIndex list = tree->index(i, 0);
        outline << list.data(liststree::TagStringRole).toString();
        for (int j = 0; j < tree->rowCount(list); ++j)
            outline << "  " + tree->index(j, 0, list).data(liststree::TagStringRole).toString();
    }
    return outline;
}

QAbstractItemModel* ListsFixture::treeModel() { return mainWindow().listsTree()->model(); }

QModelIndex ListsFixture::listNode(int list) { return treeModel()->index(list, 0); }

QModelIndex ListsFixture::urlNode(int list, int address) {
    return treeModel()->index(address, 0, listNode(list));
}

}  // namespace quillon::testing
