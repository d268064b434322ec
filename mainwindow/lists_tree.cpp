// The lists tree: every URL list with its addresses, on the left panel's "Lists" tab.
#include <QComboBox>
#include <QKeyEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeView>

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
    listsModel_ = new ListsTreeModel(listsTree_);
    listsTree_->setModel(listsModel_);
    listsTree_->setItemDelegate(new quillon::HistoryDelegate(listsTree_));
    listsTree_->setUniformRowHeights(true);
    listsTree_->setIconSize(quillon::HistoryDelegate::kPicture.size());
    listsTree_->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(listsTree_, &QTreeView::doubleClicked, this,
            [this] { quillon::guarded([this] { listsTreeActivated(); }); });
    quillon::EventHook::install(listsTree_, [this](QEvent* event) {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return opens the selected entry as a double-click does, for the keyboard's users.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            quillon::guarded([this] { listsTreeActivated(); });
            return true;
        }
        if (key != Qt::Key_Delete) return false;
        quillon::guarded([this, key] { listsTreeKeyDown(key); });
        return true;
    });
}

void MainWindow::setListStore(quillon::ListStore& store) {
    listStore_ = &store;
    const auto rebuild = [this] { quillon::guarded([this] { rebuildListsTree(); }); };
    connect(&store, &quillon::ListStore::listsChanged, this, rebuild);
    connect(&store, &quillon::ListStore::entriesChanged, this, rebuild);
    connect(&store, &quillon::ListStore::entryRemoved, listsModel_,
            [this](const QVariant& rowId) { listsModel_->removeAddress(rowId); });
}

void MainWindow::rebuildListsTree() {
    if (!listStore_ || !listStore_->isOpen()) return;
    const QVector<quillon::ListStore::ListDefinition> lists = listStore_->lists();
    const AddressesByList addresses = listStore_->entriesByList();
    QList<ListsTreeModel::List> nodes;
    for (const quillon::ListStore::ListDefinition& list : lists) {
        nodes.append({list.id, list.name, list.description, list.iconPath, list.dateCreated,
                      addresses.value(listKey(list.name))});
    }
    listsModel_->reset(std::move(nodes));
    // Only list nodes have children: expandAll() would also record every URL node as expanded,
    // which costs more than the whole rebuild.
    for (int list = 0; list < listsModel_->rowCount(); ++list)
        listsTree_->expand(listsModel_->index(list, 0));

    // Every rebuild leaves the left panel one pixel wider.
    QList<int> sizes = splitter_->sizes();
    if (sizes.size() == 2 && sizes[1] > 1) {
        ++sizes[0];
        --sizes[1];
        splitter_->setSizes(sizes);
    }
}

void MainWindow::listsTreeActivated() {
    const QModelIndex item = listsTree_->currentIndex();
    if (!listsModel_->isAddress(item)) return;
    openStoredAddress(item.data(TagStringRole).toString(), item.data(StyleNameRole).toString());
}

void MainWindow::listsTreeKeyDown(int key) {
    const QModelIndex item = listsTree_->currentIndex();
    if (!listsModel_->isAddress(item) || key != Qt::Key_Delete || !listStore_) return;
    const QString address = item.data(TagStringRole).toString();
    if (quillon::DialogService::instance().askWarning(
            this, "Do you want to Delete - " + address + " from the List ?") ==
        quillon::DialogService::Answer::No) {
        return;
    }
    // A node left from an earlier rebuild deletes nothing when its row has changed since.
    listStore_->removeEntry(item.data(TagRole), item.data(StyleNameRole), address);
}
