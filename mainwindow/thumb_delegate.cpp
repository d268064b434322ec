/*
 * Paints thumbnail list items by hand. Each item gets the style's item panel without its text or
 * focus frame, then the picture taken from the model's picture role, then the display text in a
 * label whose width comes from the label-width role. sizeHint uses the same width and layout
 * constants, so the view's layout matches what is painted.
 */
#include "mainwindow/thumb_delegate.h"

#include <QApplication>
#include <QPainter>

#include "mainwindow/thumb_pictures.h"
#include "mainwindow/thumbs_model.h"

namespace quillon {

void ThumbDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // With text and focus cleared, the style draws only the panel and selection highlight; the
    // text is drawn further down in its own rectangle.
    background.text.clear();
    background.state &= ~QStyle::State_HasFocus;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &background, painter, widget);

    const QPoint origin = option.rect.topLeft();
    const QImage picture = index.data(thumbs::PictureRole).value<QImage>();
    if (!picture.isNull()) {
        // Centred in its box, as the whole frame fitted into it.
        const QSize room = thumbs::kPictureBox - picture.size();
        // For example, a picture 20 narrower and 10 shorter than the box is drawn 10 right of and
        // 5 below kPictureAt.
        painter->drawImage(origin + kPictureAt + QPoint(room.width() / 2, room.height() / 2),
                           picture);
    }

    const int labelWidth = index.data(thumbs::LabelWidthRole).toInt();
    // A negative label width is clamped to an empty label.
    const QRect label(origin + kLabelAt, QSize(qMax(0, labelWidth), kItemHeight));
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    // The label starts 5 down and is kItemHeight tall, so the clip keeps wrapped lines from
    // spilling into the next item.
    painter->setClipRect(option.rect);
    painter->drawText(label, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

QSize ThumbDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    // The option is ignored. For a label width of 200 the width is 85 + 200 = 285.
    return {kLabelAt.x() + qMax(0, index.data(thumbs::LabelWidthRole).toInt()), kItemHeight};
}

}  // namespace quillon
