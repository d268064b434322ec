#include "platform/tiles/tile_model.h"

namespace quillon {

int TileModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(items.size());
}

QVariant TileModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= items.size()) return {};
    const Tile& tile = items.at(index.row());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
        case NotesRole:
            return tile.notes;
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
    if (updateDepth++ == 0) beginResetModel();
}

void TileModel::endUpdate() {
    if (updateDepth > 0 && --updateDepth == 0) endResetModel();
}

void TileModel::clear() {
    if (items.isEmpty()) return;
    if (updateDepth > 0) {
        items.clear();
        return;
    }
    beginRemoveRows({}, 0, int(items.size()) - 1);
    items.clear();
    endRemoveRows();
}

void TileModel::append(const Tile& tile) {
    if (updateDepth > 0) {
        items.append(tile);
        return;
    }
    const int row = int(items.size());
    beginInsertRows({}, row, row);
    items.append(tile);
    endInsertRows();
}

}  // namespace quillon
