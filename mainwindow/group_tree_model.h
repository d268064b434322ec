#pragma once

#include <QAbstractItemModel>

namespace quillon {

// A tree of one column and two levels: group nodes at the top, each holding a run of leaf
// nodes. No node is an object: a leaf's internal id is its group's row plus one, a group's is 0.
// Subclasses keep the values and answer for a group or a leaf by its row.
class GroupTreeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    using QAbstractItemModel::QAbstractItemModel;

    bool isLeaf(const QModelIndex& index) const;
    // The row of a leaf's group.
    static int groupOf(const QModelIndex& leaf) { return int(leaf.internalId() - 1); }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

protected:
    virtual int groupCount() const = 0;
    virtual int leafCount(int group) const = 0;
    virtual QVariant groupData(int group, int role) const = 0;
    virtual QVariant leafData(int group, int leaf, int role) const = 0;
};

}  // namespace quillon
