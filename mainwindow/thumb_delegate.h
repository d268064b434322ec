#pragma once

#include <QStyledItemDelegate>

namespace quillon {

// Draws a thumbnail item: its picture in a 50 by 50 box at (15, 0) and its text word-wrapped
// from (85, 5) over the label width the item was made with; 60 high.
class ThumbDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int kItemHeight = 60;
    static constexpr QPoint kPictureAt{15, 0};
    static constexpr QPoint kLabelAt{85, 5};

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace quillon
