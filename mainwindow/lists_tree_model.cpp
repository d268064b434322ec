#include "mainwindow/lists_tree_model.h"

#include <QFileInfo>
#include <QPixmap>

#include "collections/date_time_text.h"
#include "mainwindow/quillon1.h"

namespace quillon::liststree {

namespace {

// A URL node's internal id is its list node's row plus one; a list node's is 0.
constexpr quintptr kListNode = 0;

const QString kIndent(7, u' ');
const QString kSeparator = QStringLiteral(" - ");

// The list's own picture when its file can be read, else the ball.
QIcon listIcon(const QVariant& iconPath) {
    const QString path = iconPath.toString();
    if (!path.trimmed().isEmpty() && QFileInfo::exists(path)) {
        const QPixmap picture(path);
        if (!picture.isNull()) return QIcon(picture);
    }
    static const QIcon ball(TQuillon1::ballPicture());
    return ball;
}

}  // namespace

void ListsTreeModel::reset(QList<List> newLists) {
    beginResetModel();
    lists = std::move(newLists);
    icons.clear();
    icons.resize(lists.size());
    endResetModel();
}

bool ListsTreeModel::isAddress(const QModelIndex& index) const {
    return index.isValid() && index.model() == this && index.internalId() != kListNode;
}

void ListsTreeModel::removeAddress(const QModelIndex& index) {
    if (!isAddress(index)) return;
    const int list = int(index.internalId() - 1);
    beginRemoveRows(index.parent(), index.row(), index.row());
    lists[list].addresses.removeAt(index.row());
    endRemoveRows();
}

QModelIndex ListsTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) return {};
    if (!parent.isValid())
        return row < lists.size() ? createIndex(row, 0, kListNode) : QModelIndex();
    if (isAddress(parent) || row >= lists[parent.row()].addresses.size()) return {};
    return createIndex(row, 0, quintptr(parent.row()) + 1);
}

QModelIndex ListsTreeModel::parent(const QModelIndex& child) const {
    if (!isAddress(child)) return {};
    return createIndex(int(child.internalId() - 1), 0, kListNode);
}

int ListsTreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return int(lists.size());
    if (parent.column() != 0 || isAddress(parent)) return 0;
    return int(lists[parent.row()].addresses.size());
}

int ListsTreeModel::columnCount(const QModelIndex&) const { return 1; }

Qt::ItemFlags ListsTreeModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

QVariant ListsTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() != 0) return {};
    if (!isAddress(index)) return listData(index.row(), role);
    return addressData(int(index.internalId() - 1), index.row(), role);
}

const QIcon& ListsTreeModel::icon(int list) const {
    std::optional<QIcon>& cached = icons[list];
    if (!cached) cached = listIcon(lists[list].iconPath);
    return *cached;
}

QVariant ListsTreeModel::listData(int list, int role) const {
    const List& node = lists[list];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return kIndent + node.name + kSeparator + node.description.toString() + kSeparator +
                   dateTimeText(node.dateCreated);
        case Qt::DecorationRole:
            return icon(list);
        case TagStringRole:
            return node.name;
        case TagRole:
            return node.id;
        default:
            return {};
    }
}

QVariant ListsTreeModel::addressData(int list, int address, int role) const {
    const lists::AddressRow& row = lists[list].addresses[address];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return kIndent + row.url.toString() + kSeparator + dateTimeText(row.dateCreated);
        case Qt::DecorationRole:
            return icon(list);
        case TagStringRole:
            return row.url.toString();
        case StyleNameRole:
            return row.listName.toString();
        case TagRole:
            return row.id;
        default:
            return {};
    }
}

}  // namespace quillon::liststree
