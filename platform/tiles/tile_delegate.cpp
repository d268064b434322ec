/*
 * Paints each tile cell from the model's notes, detail caption and badge roles, inside a rounded
 * box inset by kGap from the cell. sizeHint ignores the item and returns the size the owning list
 * last passed to setCellSize, so all cells are the same size. paint lays the cell out in order:
 * the badge pill in the top right reserves one line at the top, the detail caption takes the
 * bottom line, and the notes fill what is left in bold. The painter is saved at the start and
 * restored at the end.
 */
#include "platform/tiles/tile_delegate.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include "platform/tiles/tile_model.h"

namespace quillon {

namespace {

constexpr int kGap = 3;
constexpr int kPadding = 6;
constexpr qreal kRadius = 6;

// The pill is the badge text's advance plus kPadding on each side, and one line plus 2 px high; a
// corner radius of half the height rounds its ends. Example: advance 20 gives width 32. It sits
// kGap in from the box's top-right corner.
void drawBadge(QPainter* painter, const QRectF& box, const QString& badge, const QFont& base,
               const QPalette& palette) {
    QFont font = base;
    font.setPointSizeF(base.pointSizeF() * 0.8);
    font.setBold(true);
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(badge) + 2 * kPadding;
    const qreal height = metrics.height() + 2;
    const QRectF pill(box.right() - width - kGap, box.top() + kGap, width, height);
    painter->setPen(Qt::NoPen);
    painter->setBrush(palette.color(QPalette::Highlight));
    painter->drawRoundedRect(pill, height / 2, height / 2);
    painter->setFont(font);
    painter->setPen(palette.color(QPalette::HighlightedText));
    painter->drawText(pill, Qt::AlignCenter, badge);
}

}  // namespace

void TileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    const QString notes = index.data(TileModel::NotesRole).toString();
    const QString detail = index.data(TileModel::DetailCaptionRole).toString();
    const QString badge = index.data(TileModel::BadgeRole).toString();
    const QPalette& palette = option.palette;
    const bool selected = option.state & QStyle::State_Selected;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(option.rect).adjusted(kGap, kGap, -kGap, -kGap);
    painter->setPen(
        QPen(palette.color(selected ? QPalette::Highlight : QPalette::Mid), selected ? 2 : 1));
    painter->setBrush(palette.color(selected ? QPalette::AlternateBase : QPalette::Button));
    painter->drawRoundedRect(box, kRadius, kRadius);

    QRectF text = box.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    QFont notesFont = option.font;
    notesFont.setBold(true);
    const QFontMetricsF detailMetrics(option.font);
    // The detail line is shown only when it is non-empty and differs from the notes, so a tile
    // whose detail repeats its notes shows that text once.
    const bool showDetail = !detail.isEmpty() && detail != notes;
    if (!badge.isEmpty()) {
        drawBadge(painter, box, badge, option.font, palette);
        // The pill overlaps the top of the text area, so the notes start one regular-font line
        // lower, even though the badge's own font is smaller.
        text.setTop(text.top() + detailMetrics.height());
    }
    QRectF detailRect;
    if (showDetail) {
        // The detail takes the last regular-font line of the text area, and the notes area ends
        // kGap above it.
        detailRect = QRectF(text.left(), text.bottom() - detailMetrics.height(), text.width(),
                            detailMetrics.height());
        text.setBottom(detailRect.top() - kGap);
    }

    // drawBadge left its own font and pen on the painter, so both are set again here.
    painter->setPen(palette.color(QPalette::ButtonText));
    painter->setFont(notesFont);
    const QFontMetricsF notesMetrics(notesFont);
    // This is how many bold lines fit in the height, at least one. Example: 60 px at 18 px spacing
    // gives 3. Elision budgets width × lines, so 70 px wide gives 210 px of text, spread over the
    // lines by wrapping.
    const int lines = qMax(1, int(text.height() / notesMetrics.lineSpacing()));
    QString shown = notes;
    if (notesMetrics.horizontalAdvance(notes) > text.width() * lines) {
        shown = notesMetrics.elidedText(notes, Qt::ElideRight, text.width() * lines);
    }
    // TextWrapAnywhere breaks inside words, so the lines fill as the width × lines budget assumed.
    painter->drawText(text, Qt::AlignCenter | Qt::TextWrapAnywhere, shown);

    if (showDetail) {
        painter->setFont(option.font);
        painter->setPen(palette.color(QPalette::PlaceholderText));
        painter->drawText(detailRect, Qt::AlignCenter,
                          detailMetrics.elidedText(detail, Qt::ElideMiddle, detailRect.width()));
    }
    // Focus is a dotted outline drawn 2 px inside the tile's border.
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(palette.color(QPalette::Highlight), 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(box.adjusted(2, 2, -2, -2), kRadius, kRadius);
    }
    painter->restore();
}

QSize TileDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return cell_;
}

}  // namespace quillon
