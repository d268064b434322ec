/*
 * Encodes a two-level tree in the internal ids of QModelIndex alone: id 0 marks a group, and any
 * other id is the leaf's group row plus one, so a leaf in group 2 carries 3. index(), parent() and
 * rowCount() derive the structure from these ids and the subclass's counts. data() routes each
 * request to groupData() or leafData().
 */
#include "mainwindow/group_tree_model.h"

namespace quillon {

namespace {

constexpr quintptr kGroupNode = 0;

}  // namespace

bool GroupTreeModel::isLeaf(const QModelIndex& index) const {
    // Checking the model keeps indexes from another model, whose ids mean something else, from
    // being read as leaves.
    return index.isValid() && index.model() == this && index.internalId() != kGroupNode;
}

QModelIndex GroupTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) return {};
    if (!parent.isValid())
        return row < groupCount() ? createIndex(row, 0, kGroupNode) : QModelIndex();
    // Leaves have no children, and rows past the group's leaf count give no index.
    if (isLeaf(parent) || row >= leafCount(parent.row())) return {};
    // The +1 keeps leaf ids apart from kGroupNode; groupOf() subtracts it again.
    return createIndex(row, 0, quintptr(parent.row()) + 1);
}

QModelIndex GroupTreeModel::parent(const QModelIndex& child) const {
    if (!isLeaf(child)) return {};
    return createIndex(groupOf(child), 0, kGroupNode);
}

int GroupTreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return groupCount();
    if (parent.column() != 0 || isLeaf(parent)) return 0;
    return leafCount(parent.row());
}

int GroupTreeModel::columnCount(const QModelIndex&) const { return 1; }

Qt::ItemFlags GroupTreeModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

QVariant GroupTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() != 0) return {};
    if (!isLeaf(index)) return groupData(index.row(), role);
    return leafData(groupOf(index), index.row(), role);
}

}  // namespace quillon
