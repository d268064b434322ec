/*
 * Exposes a SourceView to assistive technology as read-only, multi-line selectable text through
 * the text interface. Every query reads the view's current text, cursor and anchor, and every
 * change goes through the view's public setters, so the view's snapping and notifications apply.
 * Text units for the at, before and after queries come from unitAt, which maps characters, words
 * and lines onto SourceLines' wordAt and lineAt. installSourceViewAccessibility installs the
 * factory once per process, and the factory builds this interface only for SourceView widgets.
 */
#include "platform/text/source_view_accessible.h"

#include <QAccessibleWidget>
#include <algorithm>

#include "platform/text/source_view.h"

namespace quillon::text {

namespace {

class SourceViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit SourceViewAccessible(SourceView* view)
        : QAccessibleWidget(view, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The text interface is the only one added; every other type comes from the base class.
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        // The Value text is the whole text.
        if (kind == QAccessible::Value) return view()->toPlainText();
        return QAccessibleWidget::text(kind);
    }

    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        // There is at most one selection, index 0; otherwise an empty 0..0 range is reported.
        if (index != 0 || !view()->hasSelection()) return;
        *start = int(std::min(view()->anchorPosition(), view()->cursorPosition()));
        *end = int(std::max(view()->anchorPosition(), view()->cursorPosition()));
    }
    int selectionCount() const override { return view()->hasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { view()->setSelection(start, end); }
    // Moving the cursor onto itself without extending drops the anchor there, which removes the
    // selection.
    void removeSelection(int) override { view()->setCursorPosition(view()->cursorPosition()); }
    void setSelection(int, int start, int end) override { view()->setSelection(start, end); }
    int cursorPosition() const override { return int(view()->cursorPosition()); }
    void setCursorPosition(int position) override { view()->setCursorPosition(position); }

    QString text(int start, int end) const override {
        // A reversed range gives an empty text.
        return view()->toPlainText().mid(start, std::max(0, end - start));
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override {
        return unitText(unitAt(offset, boundary), start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override {
        const auto unit = unitAt(offset, boundary);
        // Nothing lies before the first unit, so an empty unit at 0 is reported.
        if (unit.first == 0) return unitText({0, 0}, start, end);
        // The unit before is the one holding the character just before this unit's start: in
        // "ab\ncd", offset 4 by lines gives [3, 5), and offset 2 then gives [0, 3).
        return unitText(unitAt(int(unit.first) - 1, boundary), start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override {
        const auto unit = unitAt(offset, boundary);
        const qsizetype size = view()->lines().size();
        // Nothing lies after the last unit, so an empty unit at the text's end is reported.
        if (unit.second >= size) return unitText({size, size}, start, end);
        return unitText(unitAt(int(unit.second), boundary), start, end);
    }
    int characterCount() const override { return int(view()->lines().size()); }

    QRect characterRect(int offset) const override {
        const QRect from = view()->positionRect(offset);
        const QRect to =
            view()->positionRect(std::min<qsizetype>(offset + 1, view()->lines().size()));
        // The width is the gap to the next position's x, at least 1 when that position is on
        // another row or the text ends.
        QRect rect(from.topLeft(), QSize(std::max(1, to.left() - from.left()), from.height()));
        // Viewport coordinates turned into screen coordinates, which this interface reports.
        rect.moveTopLeft(view()->viewport()->mapToGlobal(rect.topLeft()));
        return rect;
    }
    int offsetAtPoint(const QPoint& point) const override {
        // The point comes in screen coordinates and is mapped into the viewport first.
        return int(view()->positionAt(view()->viewport()->mapFromGlobal(point)));
    }
    void scrollToSubstring(int start, int end) override {
        // End first, then start, so when both do not fit the start stays visible.
        view()->ensurePositionVisible(end);
        view()->ensurePositionVisible(start);
    }
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    // The factory builds this interface only for SourceView widgets, so the cast holds.
    SourceView* view() const { return static_cast<SourceView*>(widget()); }

    // The unit of text around `offset`; -2 stands for the cursor's position.
    std::pair<qsizetype, qsizetype> unitAt(int offset,
                                           QAccessible::TextBoundaryType boundary) const {
        const SourceLines& lines = view()->lines();
        // Offsets are clamped to [0, size], with -2 taken as the cursor.
        const qsizetype at = std::clamp<qsizetype>(offset == -2 ? view()->cursorPosition() : offset,
                                                   0, lines.size());
        switch (boundary) {
            case QAccessible::CharBoundary:
                // At the text's end the character unit is empty.
                return {at, std::min(at + 1, lines.size())};
            case QAccessible::WordBoundary:
                return lines.wordAt(at);
            case QAccessible::NoBoundary:
                return {0, lines.size()};
            default:
                // Line, sentence, paragraph and any other boundary all give the whole line with
                // its line end.
                return lines.lineAt(at);
        }
    }

    QString unitText(std::pair<qsizetype, qsizetype> unit, int* start, int* end) const {
        *start = int(unit.first);
        *end = int(unit.second);
        return view()->toPlainText().mid(unit.first, unit.second - unit.first);
    }
};

QAccessibleInterface* sourceViewFactory(const QString& className, QObject* object) {
    // The class name must match exactly, so a subclass with its own meta-object gets no interface
    // from here.
    if (className != QLatin1String(SourceView::staticMetaObject.className()) || !object ||
        !object->isWidgetType())
        return nullptr;
    return new SourceViewAccessible(static_cast<SourceView*>(object));
}

}  // namespace

void installSourceViewAccessibility() {
    // The static's initializer runs once, so the factory is installed a single time however many
    // views are built.
    static const bool installed = [] {
        QAccessible::installFactory(sourceViewFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace quillon::text
