#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

#include "collections/list_membership.h"
#include "mainwindow/group_tree_model.h"

namespace quillon::liststree {

// What a lists tree item carries beside its label text and picture.
enum Role {
    TagStringRole = Qt::UserRole,  // list node: the list's name as stored; URL node: the address
    StyleNameRole,                 // URL node: the list name the address row carries
    TagRole,                       // the record ID
};

// The lists tree: list nodes at the top, each holding its URL nodes. It keeps only the values
// copied from the two list tables and makes labels and pictures when the view asks, so that
// thousands of addresses cost one pass over the tables and no item objects.
class ListsTreeModel : public GroupTreeModel {
    Q_OBJECT

public:
    struct List {
        QVariant id;
        QString name;
        QVariant description;
        QVariant iconPath;
        QVariant dateCreated;
        QVector<lists::AddressRow> addresses;
    };

    using GroupTreeModel::GroupTreeModel;

    // Replaces every node.
    void reset(QList<List> lists_);
    bool isAddress(const QModelIndex& index) const { return isLeaf(index); }
    // Takes the URL node of the address row with this ID out of the tree, if it shows one.
    void removeAddress(const QVariant& rowId);

private:
    int groupCount() const override { return int(lists_.size()); }
    int leafCount(int list) const override { return int(lists_[list].addresses.size()); }
    QVariant groupData(int list, int role) const override;
    QVariant leafData(int list, int address, int role) const override;
    // A list's picture, loaded the first time one of its nodes is drawn.
    const QIcon& icon(int list) const;

    QList<List> lists_;
    mutable QVector<std::optional<QIcon>> icons_;
};

}  // namespace quillon::liststree
