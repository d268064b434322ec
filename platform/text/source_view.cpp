/*
 * Draws and navigates a SourceLines text inside a scroll area whose vertical scroll bar counts
 * rows, not pixels. Painting and every hit test lay out one row at a time through layOut, so only
 * rows on screen or touched by the cursor cost anything. cursor_ and anchor_ are text offsets;
 * every move goes through setCursorPosition, which snaps the offset out of "\r\n" and surrogate
 * pairs, then notifyMoved, which repaints, tells assistive technology and emits the signals. The
 * horizontal range starts from an estimate of widestColumns times the average character width and
 * widens through widestPixels_ whenever a laid-out row proves wider.
 */
#include "platform/text/source_view.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>

#include "platform/text/source_view_accessible.h"

namespace quillon::text {

namespace {

constexpr int kMargin = 4;
constexpr int kTabColumns = 8;

}  // namespace

SourceView::SourceView(QWidget* parent) : QAbstractScrollArea(parent) {
    // Registers the accessibility factory before Qt first asks this widget for its interface;
    // later calls do nothing.
    installSourceViewAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    // The view takes no text input, so input methods stay off.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    updateScrollBars();
}

SourceView::~SourceView() = default;

void SourceView::setLines(SourceLines lines) {
    lines_ = std::move(lines);
    // Old offsets may lie beyond the new text, so cursor and anchor restart at 0.
    cursor_ = anchor_ = 0;
    wantedColumn_ = -1;
    // Measured widths belong to the old text.
    widestPixels_ = 0;
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
    // An update event with empty texts tells assistive technology that the whole content changed.
    QAccessibleTextUpdateEvent updated(this, 0, QString(), QString());
    QAccessible::updateAccessibility(&updated);
    emit cursorPositionChanged();
    emit selectionChanged();
}

// max(1, …) keeps the divisions by the row height from dividing by zero.
int SourceView::rowHeight() const { return std::max(1, fontMetrics().lineSpacing()); }

int SourceView::visibleRows() const { return std::max(1, viewport()->height() / rowHeight()); }

int SourceView::firstVisibleRow() const { return verticalScrollBar()->value(); }

void SourceView::updateScrollBars() {
    const int rows = visibleRows();
    // The scroll value is the first visible row, and the maximum keeps the last page full: 100
    // rows with 30 visible give the range 0..70.
    verticalScrollBar()->setRange(0, std::max(0, lines_.rowCount() - rows));
    verticalScrollBar()->setPageStep(rows);
    verticalScrollBar()->setSingleStep(1);
    const int charWidth = fontMetrics().averageCharWidth();
    // The estimate from columns or the measured pixel width, whichever is larger, plus the margin
    // on both sides.
    const int contentWidth =
        std::max(lines_.widestColumns() * charWidth, widestPixels_) + 2 * kMargin;
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(charWidth * 2);
}

void SourceView::layOut(QTextLayout& layout, int row) const {
    layout.setText(lines_.rowText(row).toString());
    layout.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    // Tab stops every eight spaces, matching the columns SourceLines counts, so estimate and
    // drawing roughly agree.
    option.setTabStopDistance(kTabColumns * fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        // With NoWrap and a very large line width the whole row stays in one QTextLine, which is
        // what lineAt(0) is read from everywhere.
        line.setLineWidth(1e7);
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
}

void SourceView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const int height = rowHeight();
    const int first = firstVisibleRow();
    // One row past the last whole row so a partly shown bottom row is drawn too, clamped to the
    // last row.
    const int last = std::min(lines_.rowCount() - 1, first + viewport()->height() / height + 1);
    const qsizetype selectionStart = std::min(anchor_, cursor_);
    const qsizetype selectionEnd = std::max(anchor_, cursor_);
    const int left = kMargin - horizontalScrollBar()->value();
    // The cursor is drawn only while the view has focus; -1 matches no row.
    const int cursorRow = hasFocus() ? lines_.rowOf(cursor_) : -1;
    painter.setPen(palette().color(QPalette::Text));
    int widest = widestPixels_;
    for (int row = first; row <= last; ++row) {
        const SourceLines::Row& r = lines_.row(row);
        QTextLayout layout;
        layOut(layout, row);
        QList<QTextLayout::FormatRange> selections;
        // The selection clipped to this row's span: selection 5..20 over a row from 10 of length 5
        // gives from 10, to 15, drawn as start 0, length 5.
        const qsizetype from = std::max(selectionStart, r.start);
        const qsizetype to = std::min(selectionEnd, r.start + r.length);
        if (from < to) {
            QTextLayout::FormatRange selected;
            selected.start = int(from - r.start);
            selected.length = int(to - from);
            selected.format.setBackground(palette().brush(QPalette::Highlight));
            selected.format.setForeground(palette().brush(QPalette::HighlightedText));
            selections << selected;
        }
        const QPointF origin(left, (row - first) * height);
        layout.draw(&painter, origin, selections);
        if (row == cursorRow)
            layout.drawCursor(&painter, origin,
                              int(std::min<qsizetype>(cursor_ - r.start, r.length)));
        widest = std::max(widest, rowWidth(layout));
    }
    if (widest > widestPixels_) {
        // A row wider than its characters promised (wide glyphs): room for it from now on.
        widestPixels_ = widest;
        // The scroll bars are updated from the event loop rather than changed during the paint.
        QTimer::singleShot(0, this, [this] { updateScrollBars(); });
    }
}

int SourceView::rowWidth(const QTextLayout& layout) {
    // Rounded up so the scroll range never cuts off a fraction of a pixel.
    return int(std::ceil(layout.lineAt(0).naturalTextWidth()));
}

void SourceView::noteRowWidth(const QTextLayout& layout) {
    // The width only grows; it falls back to zero only on a new text or font.
    if (rowWidth(layout) <= widestPixels_) return;
    widestPixels_ = rowWidth(layout);
    updateScrollBars();
}

void SourceView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void SourceView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Measured widths belong to the old font.
        widestPixels_ = 0;
        updateScrollBars();
        viewport()->update();
    }
}

int SourceView::columnOf(qsizetype position, int row) const {
    const SourceLines::Row& r = lines_.row(row);
    // Clamped to [0, length], so a position on a line end maps to the row's end.
    return int(std::clamp<qsizetype>(position - r.start, 0, r.length));
}

qsizetype SourceView::positionAt(const QPoint& point) const {
    // floor rather than integer division, so y = -1 picks the row above instead of the first one;
    // the result is clamped to existing rows.
    const int row = std::clamp(firstVisibleRow() + int(std::floor(double(point.y()) / rowHeight())),
                               0, lines_.rowCount() - 1);
    QTextLayout layout;
    layOut(layout, row);
    const int x = point.x() - kMargin + horizontalScrollBar()->value();
    // Points left of the text are clamped to x = 0, the row's start.
    return lines_.row(row).start + layout.lineAt(0).xToCursor(std::max(0, x));
}

QRect SourceView::positionRect(qsizetype position) const {
    const int row = lines_.rowOf(position);
    QTextLayout layout;
    layOut(layout, row);
    const int x = int(layout.lineAt(0).cursorToX(columnOf(position, row)));
    // One pixel wide and a row high: the caret's rectangle.
    return {kMargin - horizontalScrollBar()->value() + x, (row - firstVisibleRow()) * rowHeight(),
            1, rowHeight()};
}

void SourceView::ensurePositionVisible(qsizetype position) {
    const int row = lines_.rowOf(position);
    QScrollBar* vertical = verticalScrollBar();
    // Scrolls so the row becomes the first or the last visible one: row 50 with 20 visible rows
    // and value 10 gives value 31.
    if (row < vertical->value())
        vertical->setValue(row);
    else if (row >= vertical->value() + visibleRows())
        vertical->setValue(row - visibleRows() + 1);
    QTextLayout layout;
    layOut(layout, row);
    // Measured before the horizontal scroll below, so the range already covers this row and
    // setValue is not clamped by a too-small maximum.
    noteRowWidth(layout);
    const QRect where = positionRect(position);
    QScrollBar* horizontal = horizontalScrollBar();
    // Keeps the caret at least the margin away from either viewport edge.
    if (where.left() < kMargin)
        horizontal->setValue(horizontal->value() + where.left() - kMargin);
    else if (where.right() > viewport()->width() - kMargin)
        horizontal->setValue(horizontal->value() + where.right() - viewport()->width() + kMargin);
}

void SourceView::setCursorPosition(qsizetype position, bool extend) {
    const QString& text = lines_.text();
    position = std::clamp<qsizetype>(position, 0, text.size());
    // Offsets 0 and size are always boundaries, so only inner ones are checked.
    if (position > 0 && position < text.size()) {
        const bool insideLineEnd = text.at(position - 1) == '\r' && text.at(position) == '\n';
        const bool insidePair =
            text.at(position - 1).isHighSurrogate() && text.at(position).isLowSurrogate();
        // An offset between '\r' and '\n' or inside a surrogate pair moves back to the boundary
        // before it.
        if (insideLineEnd || insidePair) --position;
    }
    const qsizetype oldCursor = cursor_;
    const qsizetype oldAnchor = anchor_;
    // Any direct move forgets the remembered column; moveByKey restores it for vertical moves.
    wantedColumn_ = -1;
    cursor_ = position;
    if (!extend) anchor_ = position;
    notifyMoved(oldCursor, oldAnchor);
}

void SourceView::setSelection(qsizetype anchor, qsizetype cursor) {
    // The first call sets both ends to the anchor, the second extends to the cursor; both snap
    // their offsets and may each emit signals.
    setCursorPosition(anchor);
    setCursorPosition(cursor, true);
}

void SourceView::notifyMoved(qsizetype oldCursor, qsizetype oldAnchor) {
    if (oldCursor == cursor_ && oldAnchor == anchor_) return;
    viewport()->update();
    if (oldCursor != cursor_) {
        QAccessibleTextCursorEvent moved(this, int(cursor_));
        QAccessible::updateAccessibility(&moved);
        emit cursorPositionChanged();
    }
    // Compares the selected ranges regardless of which end is the cursor.
    if (std::minmax(oldCursor, oldAnchor) != std::minmax(cursor_, anchor_)) {
        QAccessibleTextSelectionEvent selected(this, int(std::min(anchor_, cursor_)),
                                               int(std::max(anchor_, cursor_)));
        QAccessible::updateAccessibility(&selected);
        emit selectionChanged();
    }
}

QString SourceView::selectedText() const {
    const qsizetype start = std::min(anchor_, cursor_);
    // Offsets never fall inside "\r\n", so a copied selection keeps line ends whole.
    return lines_.text().mid(start, std::max(anchor_, cursor_) - start);
}

void SourceView::selectAll() { setSelection(0, lines_.size()); }

void SourceView::copy() const {
    if (hasSelection()) QGuiApplication::clipboard()->setText(selectedText());
}

qsizetype SourceView::nextPosition(qsizetype position) const {
    const int row = lines_.rowOf(position);
    const SourceLines::Row& r = lines_.row(row);
    // Inside the row: one character, or two over a surrogate pair.
    if (position < r.start + r.length) {
        const QString& text = lines_.text();
        return position +
               (text.at(position).isHighSurrogate() && position + 1 < text.size() ? 2 : 1);
    }
    // At a row's end the next position is the next row's start, which steps over a whole line end
    // at once; on the last row the position stays.
    return row + 1 < lines_.rowCount() ? lines_.row(row + 1).start : position;
}

qsizetype SourceView::previousPosition(qsizetype position) const {
    const int row = lines_.rowOf(position);
    const SourceLines::Row& r = lines_.row(row);
    // At the start of a row that follows a line end, the step goes back over the whole line end to
    // the previous row's end. After a continuation row no line end lies between, so the ordinary
    // step below applies.
    if (position == r.start && row > 0 && lines_.row(row - 1).endsLine)
        return lines_.row(row - 1).start + lines_.row(row - 1).length;
    if (position == 0) return 0;
    const QString& text = lines_.text();
    return position - (position >= 2 && text.at(position - 1).isLowSurrogate() ? 2 : 1);
}

qsizetype SourceView::positionRowsAway(qsizetype position, int rows) {
    const int row = lines_.rowOf(position);
    // The column is taken on the first vertical move and kept: from column 40 through a row of
    // length 10 the cursor lands at 10, then returns to 40 on a longer row.
    if (wantedColumn_ < 0) wantedColumn_ = columnOf(position, row);
    // Moving past the first or last row lands on it.
    const int target = std::clamp(row + rows, 0, lines_.rowCount() - 1);
    const SourceLines::Row& r = lines_.row(target);
    return r.start + std::min(wantedColumn_, r.length);
}

// Keys that move the cursor, with Shift the selection's end.
bool SourceView::moveByKey(QKeyEvent* event) {
    using Key = QKeySequence::StandardKey;
    // Matches either the move or the select shortcut; Shift alone decides whether the selection
    // extends.
    const auto is = [event](Key move, Key select) {
        return event->matches(move) || event->matches(select);
    };
    const bool extend = event->modifiers().testFlag(Qt::ShiftModifier);
    const int page = visibleRows();
    qsizetype target = -1;
    bool vertical = false;
    if (is(Key::MoveToNextChar, Key::SelectNextChar)) {
        target = nextPosition(cursor_);
    } else if (is(Key::MoveToPreviousChar, Key::SelectPreviousChar)) {
        target = previousPosition(cursor_);
    } else if (is(Key::MoveToNextLine, Key::SelectNextLine)) {
        target = positionRowsAway(cursor_, 1);
        vertical = true;
    } else if (is(Key::MoveToPreviousLine, Key::SelectPreviousLine)) {
        target = positionRowsAway(cursor_, -1);
        vertical = true;
    } else if (is(Key::MoveToNextPage, Key::SelectNextPage)) {
        target = positionRowsAway(cursor_, page);
        // The view scrolls by the same page as the cursor, so the cursor keeps its place on
        // screen.
        verticalScrollBar()->setValue(verticalScrollBar()->value() + page);
        vertical = true;
    } else if (is(Key::MoveToPreviousPage, Key::SelectPreviousPage)) {
        target = positionRowsAway(cursor_, -page);
        verticalScrollBar()->setValue(verticalScrollBar()->value() - page);
        vertical = true;
    } else if (is(Key::MoveToStartOfLine, Key::SelectStartOfLine)) {
        // Start and end of the row, not of the whole line, when a long line continues over several
        // rows.
        target = lines_.row(lines_.rowOf(cursor_)).start;
    } else if (is(Key::MoveToEndOfLine, Key::SelectEndOfLine)) {
        const SourceLines::Row& r = lines_.row(lines_.rowOf(cursor_));
        target = r.start + r.length;
    } else if (is(Key::MoveToStartOfDocument, Key::SelectStartOfDocument)) {
        target = 0;
    } else if (is(Key::MoveToEndOfDocument, Key::SelectEndOfDocument)) {
        target = lines_.size();
    }
    if (target < 0) return false;
    // setCursorPosition clears wantedColumn_; it is put back for vertical moves so repeated up and
    // down keep the column.
    const int wanted = wantedColumn_;
    setCursorPosition(target, extend);
    if (vertical) wantedColumn_ = wanted;
    ensurePositionVisible(cursor_);
    return true;
}

void SourceView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (!moveByKey(event)) {
        // Unhandled keys go to the base class without being accepted here.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void SourceView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    dragging_ = true;
    // With Shift a click extends the selection from the current anchor.
    setCursorPosition(positionAt(event->position().toPoint()),
                      event->modifiers().testFlag(Qt::ShiftModifier));
}

void SourceView::mouseMoveEvent(QMouseEvent* event) {
    // Only a drag that began with a left press in this view, while the button is still held.
    if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
    setCursorPosition(positionAt(event->position().toPoint()), true);
    // Dragging past an edge scrolls to follow the pointer.
    ensurePositionVisible(cursor_);
}

void SourceView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    dragging_ = false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Where the platform has a primary selection, finishing a mouse selection fills it.
    if (hasSelection() && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

void SourceView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // A word under the pointer is selected, else the single character there.
    const auto [start, end] = lines_.wordAt(positionAt(event->position().toPoint()));
    setSelection(start, end);
}

void SourceView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copyAction = menu.addAction(tr("&Copy"), this, [this] { copy(); });
    copyAction->setShortcut(QKeySequence::Copy);
    // Copy is only enabled when something is selected.
    copyAction->setEnabled(hasSelection());
    menu.addAction(tr("Select All"), this, [this] { selectAll(); })
        ->setShortcut(QKeySequence::SelectAll);
    menu.exec(event->globalPos());
}

void SourceView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // Repaints so the cursor appears or disappears with focus.
    viewport()->update();
}

void SourceView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

}  // namespace quillon::text
