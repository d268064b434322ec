// The read-only text view of large sources: rows, selection by keys and mouse, copying,
// scrolling and what assistive technology reads.
#include "platform/text/source_view.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>

namespace {

using quillon::text::SourceLines;
using quillon::text::SourceView;

// Each case lists its expected rows. An empty text still has one empty row. CRLF and LF both end a
// line, and a closing line end leaves an empty last row. A lone CR stays inside its row. A line
// two characters over maxRowChars breaks after maxRowChars, and the rest opens the next row.
TEST(SourceLinesTest, RowsFollowTheLinesAndLongLinesContinue) {
    struct Case {
        QString text;
        QStringList rows;
    };
    const QString longLine = QString(SourceLines::maxRowChars, 'a') + "bc";
    const Case cases[] = {
        {"", {""}},
        {"one", {"one"}},
        {"one\r\ntwo\nthree\r\n", {"one", "two", "three", ""}},
        {"\n\n", {"", "", ""}},
        {"a\rb", {"a\rb"}},
        {longLine + "\nend", {longLine.left(SourceLines::maxRowChars), "bc", "end"}},
    };
    for (const Case& c : cases) {
        const SourceLines lines(c.text);
        QStringList rows;
        for (int row = 0; row < lines.rowCount(); ++row) rows << lines.rowText(row).toString();
        EXPECT_EQ(rows, c.rows) << c.text.left(20).toStdString();
        EXPECT_EQ(lines.text(), c.text) << "kept exactly";
    }
}

TEST(SourceLinesTest, ASurrogatePairIsNeverSplitBetweenRows) {
    const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two units
    // The pair would start at the last place of row 0, so the whole pair moves to row 1.
    const SourceLines lines(QString(SourceLines::maxRowChars - 1, 'a') + pair + "z");
    ASSERT_EQ(lines.rowCount(), 2);
    EXPECT_EQ(lines.rowText(1).toString(), pair + "z");
    EXPECT_FALSE(lines.row(0).endsLine);
}

TEST(SourceLinesTest, PositionsFindTheirRowLineAndWord) {
    // Offsets: a0 b1 space2 c3 d4 CR5 LF6 x7 y8 _9 z10 !11 LF12, length 13.
    const SourceLines lines("ab cd\r\nxy_z!\n");
    EXPECT_EQ(lines.rowOf(0), 0);
    EXPECT_EQ(lines.rowOf(5), 0) << "the line end belongs to the row it closes";
    EXPECT_EQ(lines.rowOf(6), 0);
    EXPECT_EQ(lines.rowOf(7), 1);
    // Offset 13 is the text's end, on the empty row after the last LF.
    EXPECT_EQ(lines.rowOf(13), 2);
    // A line's range includes its line end: [0, 7) covers the CRLF.
    EXPECT_EQ(lines.lineAt(3), std::make_pair(qsizetype(0), qsizetype(7)));
    EXPECT_EQ(lines.lineAt(9), std::make_pair(qsizetype(7), qsizetype(13)));
    // The underscore counts as part of the word xy_z, and ! forms a word of its own.
    EXPECT_EQ(lines.wordAt(8), std::make_pair(qsizetype(7), qsizetype(11)));
    EXPECT_EQ(lines.wordAt(11), std::make_pair(qsizetype(11), qsizetype(12)));
}

class SourceViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        view.resize(400, 300);
        view.show();
        view.setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    void keys(const QList<QKeySequence>& sequence) {
        for (const QKeySequence& key : sequence)
            QTest::keyClick(&view, key[0].key(), key[0].keyboardModifiers());
    }
    SourceView view;
};

TEST_F(SourceViewTest, KeysMoveTheCursorAndShiftSelectsExactlyWhatIsCopied) {
    view.setPlainText("first\r\nsecond line\nx");
    struct Case {
        QList<QKeySequence> keys;
        QString selected;
    };
    const Case cases[] = {
        {{Qt::SHIFT | Qt::Key_End}, "first"},
        {{Qt::SHIFT | Qt::Key_Down}, "first\r\n"},
        {{Qt::Key_End, Qt::SHIFT | Qt::Key_Right}, "\r\n"},
        {{Qt::Key_Down, Qt::Key_End, Qt::SHIFT | Qt::Key_Up}, "\r\nsecond line"},
        {{Qt::Key_Down, Qt::Key_Down, Qt::SHIFT | Qt::Key_Left}, "\n"},
        {{Qt::CTRL | Qt::Key_End, Qt::SHIFT | Qt::CTRL | Qt::Key_Home}, "first\r\nsecond line\nx"},
        {{Qt::CTRL | Qt::Key_A}, "first\r\nsecond line\nx"},
    };
    for (const Case& c : cases) {
        view.setCursorPosition(0);
        keys(c.keys);
        EXPECT_EQ(view.selectedText(), c.selected) << c.keys.first().toString().toStdString();
    }
    QApplication::clipboard()->clear();
    // Ctrl+C copies the select-all left by the last case, with its original line ends.
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "first\r\nsecond line\nx");
}

TEST_F(SourceViewTest, ThePositionNeverFallsInsideALineEndOrACharacter) {
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    // Offsets: a0, CR1, LF2, the pair 3-4, b5.
    view.setPlainText("a\r\n" + smile + "b");
    view.setCursorPosition(2);
    // Offset 2 lies between CR and LF and falls back to 1.
    EXPECT_EQ(view.cursorPosition(), 1);
    view.setCursorPosition(4);
    // Offset 4 sits between the pair's two units and falls back to 3.
    EXPECT_EQ(view.cursorPosition(), 3);
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(view.cursorPosition(), 5) << "over the pair at once";
    QTest::keyClick(&view, Qt::Key_Left);
    QTest::keyClick(&view, Qt::Key_Left);
    EXPECT_EQ(view.cursorPosition(), 1) << "back over the line end at once";
}

TEST_F(SourceViewTest, DraggingAndDoubleClickingSelect) {
    view.setPlainText("alpha beta\ngamma");
    const QRect alpha = view.positionRect(0);
    const QRect gamma = view.positionRect(13);
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, alpha.center());
    QTest::mouseMove(view.viewport(), gamma.center());
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, gamma.center());
    // Dragging from offset 0 to offset 13 selects [0, 13), ending before the m of gamma.
    EXPECT_EQ(view.selectedText(), "alpha beta\nga");
    EXPECT_EQ(view.positionAt(view.positionRect(8).center()), 8);

    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, view.positionRect(7).center());
    // Offset 7 is inside beta, and the double-click selects that word without the space or the
    // line end.
    EXPECT_EQ(view.selectedText(), "beta");
}

TEST_F(SourceViewTest, AHugeTextScrollsAndTheCursorStaysInView) {
    QString text;
    for (int line = 0; line < 200000; ++line) text += QString("line %1\n").arg(line);
    view.setPlainText(text);
    QScrollBar* bar = view.verticalScrollBar();
    // The vertical bar counts rows, not pixels: its range plus one page equals the 200001 rows,
    // the last one empty after the final LF.
    EXPECT_EQ(bar->maximum() + bar->pageStep(), view.lines().rowCount());
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(view.cursorPosition(), text.size());
    EXPECT_EQ(bar->value(), bar->maximum());
    QTest::keyClick(&view, Qt::Key_PageUp);
    const int top = view.firstVisibleRow();
    EXPECT_EQ(top, bar->maximum() - bar->pageStep());
    const int row = view.lines().rowOf(view.cursorPosition());
    EXPECT_GE(row, top);
    EXPECT_LT(row, top + bar->pageStep());
    // A point just inside the top-left corner maps to the start of the first visible row.
    EXPECT_EQ(view.positionAt({5, 1}), view.lines().row(top).start);
}

TEST_F(SourceViewTest, ALongRowScrollsSidewaysToTheCursor) {
    // Row 1 holds 300 w's, a tab and end, wider than the view.
    view.setPlainText("short\n" + QString(300, 'w') + "\tend");
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_End);
    QScrollBar* bar = view.horizontalScrollBar();
    EXPECT_GT(bar->value(), 0);
    EXPECT_LE(bar->value(), bar->maximum());
    const QRect cursor = view.positionRect(view.cursorPosition());
    EXPECT_TRUE(view.viewport()->rect().contains(cursor.center())) << "the row's end is in view";
    QTest::keyClick(&view, Qt::Key_Home);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(SourceViewTest, AssistiveTechnologyReadsTheTextAndSelection) {
    view.setAccessibleName("Page source");
    view.setPlainText("one two\r\nthree");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Page source");
    EXPECT_TRUE(accessible->state().readOnly);
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    // "one two", CRLF and "three" give 7 + 2 + 5 = 14 characters.
    EXPECT_EQ(text->characterCount(), 14);
    int start = 0;
    int end = 0;
    EXPECT_EQ(text->textAtOffset(5, QAccessible::WordBoundary, &start, &end), "two");
    // The line at offset 1 includes its CRLF, while the line after it, three, spans [9, 14).
    EXPECT_EQ(text->textAtOffset(1, QAccessible::LineBoundary, &start, &end), "one two\r\n");
    EXPECT_EQ(text->textAfterOffset(1, QAccessible::LineBoundary, &start, &end), "three");
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(9, 14));
    // Selecting [4, 7) through the interface selects in the view and puts the cursor at 7.
    text->setSelection(0, 4, 7);
    EXPECT_EQ(view.selectedText(), "two");
    text->selection(0, &start, &end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(4, 7));
    EXPECT_EQ(text->cursorPosition(), 7);
}

}  // namespace
