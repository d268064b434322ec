// The lists tree: every URL list with its addresses, on the left panel's "Lists" tab.
#include <QComboBox>
#include <QKeyEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeView>

#include "app/forms.h"
#include "collections/list_fields.h"
#include "collections/list_membership.h"
#include "collections/list_store.h"
#include "mainwindow/history_delegate.h"
#include "mainwindow/lists_tree_model.h"
#include "mainwindow/main_window.h"
#include "platform/dialogs/dialog_service.h"
#include "platform/forms/event_hook.h"
#include "tables/opener.h"

using namespace quillon::lists;
using namespace quillon::liststree;

void MainWindow::wireListsTree() {
    listsModel = new ListsTreeModel(TreeView1);
    TreeView1->setModel(listsModel);
    TreeView1->setItemDelegate(new quillon::HistoryDelegate(TreeView1));
    TreeView1->setUniformRowHeights(true);
    TreeView1->setIconSize(quillon::HistoryDelegate::kPicture.size());
    TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(TreeView1, &QTreeView::doubleClicked, this,
            [this] { quillon::guarded([this] { TreeView1DblClick(); }); });
    quillon::EventHook::install(TreeView1, [this](QEvent* event) {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return opens the selected entry as a double-click does, for the keyboard's users.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            quillon::guarded([this] { TreeView1DblClick(); });
            return true;
        }
        if (key != Qt::Key_Delete) return false;
        quillon::guarded([this, key] { TreeView1KeyDown(key); });
        return true;
    });
}

void MainWindow::setListStore(quillon::ListStore& store) {
    listStore = &store;
    const auto rebuild = [this] { quillon::guarded([this] { rebuildListsTree(); }); };
    connect(&store, &quillon::ListStore::listsChanged, this, rebuild);
    connect(&store, &quillon::ListStore::entriesChanged, this, rebuild);
    connect(&store, &quillon::ListStore::entryRemoved, listsModel,
            [this](const QVariant& rowId) { listsModel->removeAddress(rowId); });
}

void MainWindow::rebuildListsTree() {
    if (!listStore || !listStore->isOpen()) return;
    const QVector<quillon::ListStore::ListDefinition> lists = listStore->lists();
    const AddressesByList addresses = listStore->entriesByList();
    QList<ListsTreeModel::List> nodes;
    for (const quillon::ListStore::ListDefinition& list : lists) {
        nodes.append({list.id, list.name, list.description, list.iconPath, list.dateCreated,
                      addresses.value(listKey(list.name))});
    }
    listsModel->reset(std::move(nodes));
    // Only list nodes have children: expandAll() would also record every URL node as expanded,
    // which costs more than the whole rebuild.
    for (int list = 0; list < listsModel->rowCount(); ++list)
        TreeView1->expand(listsModel->index(list, 0));

    // Every rebuild leaves the left panel one pixel wider.
    QList<int> sizes = Splitter1->sizes();
    if (sizes.size() == 2 && sizes[1] > 1) {
        ++sizes[0];
        --sizes[1];
        Splitter1->setSizes(sizes);
    }
}

void MainWindow::TreeView1DblClick() {
    const QModelIndex item = TreeView1->currentIndex();
    if (!listsModel->isAddress(item)) return;
    openStoredAddress(item.data(TagStringRole).toString(), item.data(StyleNameRole).toString());
}

void MainWindow::TreeView1KeyDown(int key) {
    const QModelIndex item = TreeView1->currentIndex();
    if (!listsModel->isAddress(item) || key != Qt::Key_Delete || !listStore) return;
    const QString address = item.data(TagStringRole).toString();
    if (quillon::DialogService::instance().askWarning(
            this, "Do you want to Delete - " + address + " from the List ?") ==
        quillon::DialogService::Answer::No) {
        return;
    }
    // A node left from an earlier rebuild deletes nothing when its row has changed since.
    listStore->removeEntry(item.data(TagRole), item.data(StyleNameRole), address);
}
