/*
 * Paints each item in two passes. First the style draws its item panel with the text and icon
 * cleared, so selection and hover backgrounds come from the style. Then the picture and an elided
 * one-line label are drawn at fixed rectangles offset from the item's top-left corner. The size
 * hint ignores both of its arguments.
 */
#include "mainwindow/history_delegate.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>

namespace quillon {

void HistoryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    QStyleOptionViewItem panel = option;
    // The text and icon that initStyleOption fills in are cleared, so the panel draws only the
    // background and neither is drawn twice.
    initStyleOption(&panel, index);
    panel.text.clear();
    panel.icon = QIcon();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, painter, widget);

    const QPoint origin = option.rect.topLeft();
    const QIcon picture = index.data(Qt::DecorationRole).value<QIcon>();
    picture.paint(painter, kPicture.translated(origin));

    const QRect label = kLabel.translated(origin);
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->setFont(option.font);
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    // A label wider than the 600-pixel label rectangle is cut with an ellipsis at its right end.
    const QString text = option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(),
                                                       Qt::ElideRight, label.width());
    painter->drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->restore();
}

QSize HistoryDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    // The width runs to the label's right edge: kLabel.right() is 35 + 600 - 1 = 634, so every
    // row's hint is 635 by 30.
    return {kLabel.right() + 1, kItemHeight};
}

}  // namespace quillon
