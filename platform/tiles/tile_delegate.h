#pragma once

#include <QSize>
#include <QStyledItemDelegate>

namespace quillon {

// Draws a tile: its notes large, its detail caption below when it says something more, and
// its badge in the top right corner. Captions are not drawn.
class TileDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setCellSize(const QSize& size) { cell_ = size; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QSize cell_{96, 96};
};

}  // namespace quillon
