#pragma once

#include <QStyledItemDelegate>

namespace quillon {

// Draws a history item as the program lays it out: 30 high, its 16 by 16 picture at (20, 0) and
// its label at (35, 0), 600 by 22. Drawn rather than built from child widgets so that a tree of
// a hundred thousand items is made quickly.
class HistoryDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int kItemHeight = 30;
    static constexpr QRect kPicture{20, 0, 16, 16};
    static constexpr QRect kLabel{35, 0, 600, 22};

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace quillon
