/*
 * Serves an ordered list of Tile values to views through roles and batches changes to it. Between
 * beginUpdate and endUpdate, clear and append change the list without signals, and one model reset
 * reports everything at the end. Outside a batch, each change is reported as a row removal or
 * insertion.
 */
#include "platform/tiles/tile_model.h"

namespace quillon {

int TileModel::rowCount(const QModelIndex& parent) const {
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : int(items_.size());
}

QVariant TileModel::data(const QModelIndex& index, int role) const {
    // An invalid or out-of-range index gives an empty variant.
    if (!index.isValid() || index.row() >= items_.size()) return {};
    const Tile& tile = items_.at(index.row());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
        case NotesRole:
            return tile.notes;
        // The tooltip shows the detail caption.
        case Qt::ToolTipRole:
        case DetailCaptionRole:
            return tile.detailCaption;
        case CaptionRole:
            return tile.caption;
        case BadgeRole:
            return tile.badge;
        default:
            return {};
    }
}

void TileModel::beginUpdate() {
    // Batches nest, and only the outermost pair resets. Example: begin, begin, end, end sends one
    // reset, on the second end.
    if (updateDepth_++ == 0) beginResetModel();
}

void TileModel::endUpdate() {
    // An endUpdate without a matching beginUpdate does nothing.
    if (updateDepth_ > 0 && --updateDepth_ == 0) endResetModel();
}

void TileModel::clear() {
    // An empty list sends no removal signal, because a range of 0 to −1 would be invalid.
    if (items_.isEmpty()) return;
    if (updateDepth_ > 0) {
        items_.clear();
        return;
    }
    beginRemoveRows({}, 0, int(items_.size()) - 1);
    items_.clear();
    endRemoveRows();
}

void TileModel::append(const Tile& tile) {
    if (updateDepth_ > 0) {
        items_.append(tile);
        return;
    }
    const int row = int(items_.size());
    beginInsertRows({}, row, row);
    items_.append(tile);
    endInsertRows();
}

}  // namespace quillon
