/*
 * Supplies the lists tree's data from copied list records: each list is a group and its address
 * rows are the leaves. Labels are built on demand. Each list's picture is loaded the first time
 * any row of that list asks for it, then cached until the next reset. removeAddress takes out a
 * single address row with its own removal signal, leaving the rest of the tree as it is.
 */
#include "mainwindow/lists_tree_model.h"

#include <QFileInfo>
#include <QPixmap>

#include "collections/date_time_text.h"
#include "mainwindow/main_window.h"

namespace quillon::liststree {

namespace {

const QString kIndent(7, u' ');
const QString kSeparator = QStringLiteral(" - ");

// The list's own picture when its file can be read, else the ball.
QIcon listIcon(const QVariant& iconPath) {
    const QString path = iconPath.toString();
    // A blank path, a missing file, or a file that does not load as a picture all fall back to the
    // ball.
    if (!path.trimmed().isEmpty() && QFileInfo::exists(path)) {
        const QPixmap picture(path);
        if (!picture.isNull()) return QIcon(picture);
    }
    static const QIcon ball(MainWindow::ballPicture());
    return ball;
}

}  // namespace

void ListsTreeModel::reset(QList<List> newLists) {
    beginResetModel();
    lists_ = std::move(newLists);
    // The cache is emptied and sized to the new lists with one empty slot each, so no old picture
    // is shown against a new row.
    icons_.clear();
    icons_.resize(lists_.size());
    endResetModel();
}

void ListsTreeModel::removeAddress(const QVariant& rowId) {
    for (int list = 0; list < lists_.size(); ++list) {
        QVector<lists::AddressRow>& addresses = lists_[list].addresses;
        for (int address = 0; address < addresses.size(); ++address) {
            // Rows are matched by their ID as QVariants; only the first match is removed, and an
            // unknown ID changes nothing.
            if (addresses[address].id != rowId) continue;
            beginRemoveRows(index(list, 0), address, address);
            addresses.removeAt(address);
            endRemoveRows();
            return;
        }
    }
}

const QIcon& ListsTreeModel::icon(int list) const {
    std::optional<QIcon>& cached = icons_[list];
    // The first request for a list loads its file; later requests reuse the cached icon.
    if (!cached) cached = listIcon(lists_[list].iconPath);
    return *cached;
}

QVariant ListsTreeModel::groupData(int list, int role) const {
    const List& node = lists_[list];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            // A list label joins the name, description and creation time with " - ", after a
            // seven-space indent.
            return kIndent + node.name + kSeparator + node.description.toString() + kSeparator +
                   dateTimeText(node.dateCreated);
        case Qt::DecorationRole:
            return icon(list);
        case TagStringRole:
            // For list nodes TagStringRole gives the stored name, while for address nodes it gives
            // the address.
            return node.name;
        case TagRole:
            return node.id;
        default:
            return {};
    }
}

QVariant ListsTreeModel::leafData(int list, int address, int role) const {
    const lists::AddressRow& row = lists_[list].addresses[address];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return kIndent + row.url.toString() + kSeparator + dateTimeText(row.dateCreated);
        case Qt::DecorationRole:
            // Address rows show their list's picture and share that list's cache slot.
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
