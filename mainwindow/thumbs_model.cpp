/*
 * Holds the thumbnail list items in one QList and serves them to the view through the custom
 * roles. Every change is wrapped in the matching begin/end calls of QAbstractListModel so attached
 * views stay in step. setPicture is where decoded pictures arrive by record ID, and a null picture
 * removes its row.
 */
#include "mainwindow/thumbs_model.h"

namespace quillon::thumbs {

int ThumbsModel::rowCount(const QModelIndex& parent) const {
    // A flat list: any valid parent has no children.
    return parent.isValid() ? 0 : int(thumbs_.size());
}

QVariant ThumbsModel::data(const QModelIndex& index, int role) const {
    // Rows outside the list give an empty value.
    if (!index.isValid() || index.row() >= thumbs_.size()) return {};
    const Thumb& thumb = thumbs_.at(index.row());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            // A name A with address B shows as "A - B".
            return thumb.name + QStringLiteral(" - ") + thumb.url;
        case TagRole:
            return thumb.id;
        case TagStringRole:
            return thumb.url;
        case StyleNameRole:
            return thumb.name;
        case PictureRole:
            return thumb.picture;
        case LabelWidthRole:
            return thumb.labelWidth;
        default:
            return {};
    }
}

void ThumbsModel::insert(int position, Thumb thumb) {
    // Clamped into range: position 7 in a list of 3 appends at row 3, and -1 inserts at row 0.
    const int row = qBound(0, position, int(thumbs_.size()));
    beginInsertRows({}, row, row);
    thumbs_.insert(row, std::move(thumb));
    endInsertRows();
}

void ThumbsModel::remove(int row) {
    // Rows outside the list are ignored.
    if (row < 0 || row >= thumbs_.size()) return;
    beginRemoveRows({}, row, row);
    thumbs_.removeAt(row);
    endRemoveRows();
}

void ThumbsModel::clear() {
    beginResetModel();
    thumbs_.clear();
    endResetModel();
}

void ThumbsModel::setPicture(int id, const QImage& picture) {
    const int row = rowOf(id);
    if (row < 0) return;
    // A null picture is one that could not be decoded; only the item leaves the list, not the
    // stored record.
    if (picture.isNull()) {
        remove(row);
        return;
    }
    thumbs_[row].picture = picture;
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, {PictureRole});
}

int ThumbsModel::rowOf(int id) const {
    // Linear search returning the first match, so with duplicate IDs only the first item is ever
    // updated; -1 when no item has the ID, for example after it was removed.
    for (int row = 0; row < thumbs_.size(); ++row) {
        if (thumbs_.at(row).id == id) return row;
    }
    return -1;
}

}  // namespace quillon::thumbs
