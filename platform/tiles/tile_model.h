#pragma once

#include <QAbstractListModel>
#include <QVector>

#include "platform/tiles/tile.h"

namespace quillon {

// The tiles of one tile list, in order. Display text is the tile's notes, so the view's
// keyboard search finds tiles by the text they show first.
class TileModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { CaptionRole = Qt::UserRole + 1, DetailCaptionRole, NotesRole, BadgeRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const QVector<Tile>& tiles() const { return items_; }

    // Changes between these two calls reach the view as one reset.
    void beginUpdate();
    void endUpdate();

    void clear();
    void append(const Tile& tile);

private:
    QVector<Tile> items_;
    int updateDepth_ = 0;
};

}  // namespace quillon
