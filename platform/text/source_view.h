#pragma once

#include <QAbstractScrollArea>

#include "platform/text/source_lines.h"

class QTextLayout;

namespace quillon::text {

// A read-only view of a large plain text that lays out only the rows on screen, so a text of
// many megabytes shows at once and scrolls as quickly as a short one. Rows do not wrap; the
// text is selectable by mouse and keyboard, copied exactly as given (line ends included), and
// offered to assistive technology through the text interface.
//
// Positions are offsets into the text; a position never falls inside a "\r\n" or a surrogate
// pair.
class SourceView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit SourceView(QWidget* parent = nullptr);
    ~SourceView() override;

    // Shows the text from its beginning, nothing selected.
    void setLines(SourceLines lines);
    void setPlainText(const QString& text) { setLines(SourceLines(text)); }
    const SourceLines& lines() const { return lines_; }
    QString toPlainText() const { return lines_.text(); }

    qsizetype cursorPosition() const { return cursor_; }
    qsizetype anchorPosition() const { return anchor_; }
    // Moves the cursor; with `extend` the selection grows from the anchor to it.
    void setCursorPosition(qsizetype position, bool extend = false);
    void setSelection(qsizetype anchor, qsizetype cursor);
    bool hasSelection() const { return anchor_ != cursor_; }
    QString selectedText() const;
    void selectAll();
    void copy() const;

    int firstVisibleRow() const;
    // The position under a point of the viewport, the nearest one when the point lies outside.
    qsizetype positionAt(const QPoint& point) const;
    // Where a position is drawn, in viewport coordinates.
    QRect positionRect(qsizetype position) const;
    void ensurePositionVisible(qsizetype position);

signals:
    void selectionChanged();
    void cursorPositionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int rowHeight() const;
    int visibleRows() const;
    int columnOf(qsizetype position, int row) const;
    void layOut(QTextLayout& layout, int row) const;
    static int rowWidth(const QTextLayout& layout);
    // Widens the scrolling range when a row turns out wider than estimated.
    void noteRowWidth(const QTextLayout& layout);
    void updateScrollBars();
    // The position one row up or down (rows < 0 is up), keeping the column the cursor had.
    qsizetype positionRowsAway(qsizetype position, int rows);
    qsizetype nextPosition(qsizetype position) const;
    qsizetype previousPosition(qsizetype position) const;
    bool moveByKey(QKeyEvent* event);
    void notifyMoved(qsizetype oldCursor, qsizetype oldAnchor);

    SourceLines lines_;
    qsizetype cursor_ = 0;
    qsizetype anchor_ = 0;
    int wantedColumn_ = -1;  // kept while moving up and down through shorter rows
    int widestPixels_ = 0;
    bool dragging_ = false;
};

}  // namespace quillon::text
