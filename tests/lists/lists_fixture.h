#pragma once

#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <QVector>

#include "tests/support/app_fixture.h"
#include "tests/support/list_editor_driver.h"
#include "tests/support/list_runner_driver.h"
#include "tests/support/qt_printers.h"
#include "tests/support/window_driver.h"

class QAbstractItemModel;
class QTabWidget;
class QTreeView;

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

    // The windows of the running program, as the user reaches them.
    ListEditorDriver editor() const;
    ListRunnerDriver runner() const;
    WindowDriver mainWindow() const;
    // The main window's lists tree, and its browser tabs.
    QTreeView* listsTree() const;
    QTabWidget* browserTabs() const;
    // Opens the address in a new tab of the main window, typed into the address box, so that
    // it is the page the add-to dialog adds.
    void openPage(const QString& address) const;
    // Shows the page of the main window's left panel that holds the lists tree ("TabItem2"),
    // or another one.
    void showLeftPage(const QString& page) const;

    // The lists tree as "name" for list nodes and "  address" for their children.
    QStringList treeOutline() const;
    QAbstractItemModel* treeModel() const;
    QModelIndex listNode(int list) const;
    QModelIndex urlNode(int list, int address) const;
};

}  // namespace quillon::testing
