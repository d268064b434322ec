/*
 * Cuts a text into display rows and answers position queries over them. The constructor finds each
 * '\n', drops a '\r' just before it, and hands the line's span to addLine, which cuts it into rows
 * of at most maxRowChars and keeps the widest row in tab-expanded columns. Rows are stored in text
 * order, and endsLine marks a line's last row. rowOf, lineAt and wordAt all work on offsets into
 * the unchanged text.
 */
#include "platform/text/source_lines.h"

#include <algorithm>

namespace quillon::text {

namespace {

constexpr int kTabColumns = 8;

int columnsOf(QStringView row) {
    // Without a tab the column count is the character count, so most rows skip the loop.
    if (!row.contains('\t')) return int(row.size());
    int columns = 0;
    for (const QChar c : row)
        columns = c == '\t' ? (columns / kTabColumns + 1) * kTabColumns : columns + 1;
    return columns;
}

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == '_'; }

}  // namespace

SourceLines::SourceLines() : SourceLines(QString()) {}

SourceLines::SourceLines(QString text) : text_(std::move(text)) {
    qsizetype start = 0;
    for (;;) {
        const qsizetype newline = text_.indexOf('\n', start);
        if (newline < 0) break;
        const qsizetype end =
            newline > start && text_.at(newline - 1) == '\r' ? newline - 1 : newline;
        addLine(start, end);
        start = newline + 1;
    }
    // The text after the last '\n' is always added, so "" gives one empty row and "a\n" gives two
    // rows, the second empty.
    addLine(start, text_.size());
}

void SourceLines::addLine(qsizetype start, qsizetype end) {
    // A do-while so that an empty line still gets one row of length zero.
    do {
        qsizetype rowEnd = std::min(end, start + maxRowChars);
        // A surrogate pair stays on one row.
        if (rowEnd < end && text_.at(rowEnd - 1).isHighSurrogate()) --rowEnd;
        const Row row{start, int(rowEnd - start), rowEnd == end};
        rows_.push_back(row);
        widestColumns_ =
            std::max(widestColumns_, columnsOf(QStringView(text_).mid(start, row.length)));
        start = rowEnd;
    } while (start < end);
}

QStringView SourceLines::rowText(int index) const {
    const Row& r = row(index);
    return QStringView(text_).mid(r.start, r.length);
}

int SourceLines::rowOf(qsizetype position) const {
    const auto after = std::upper_bound(rows_.begin(), rows_.end(), position,
                                        [](qsizetype p, const Row& r) { return p < r.start; });
    // upper_bound finds the first row starting after `position`, and the row before it holds it. A
    // position on a line end lies after its row's end but before the next row's start, so it maps
    // to the row it ends.
    return std::max(0, int(after - rows_.begin()) - 1);
}

std::pair<qsizetype, qsizetype> SourceLines::lineAt(qsizetype position) const {
    int first = rowOf(position);
    while (first > 0 && !row(first - 1).endsLine) --first;
    int last = rowOf(position);
    while (!row(last).endsLine) ++last;
    // The search starts at the row's end; for "\r\n" the row stops before '\r', so the '\n' after
    // it is found and the line end is included. With no '\n' the line runs to the text's end.
    const qsizetype newline = text_.indexOf('\n', row(last).start + row(last).length);
    return {row(first).start, newline < 0 ? text_.size() : newline + 1};
}

std::pair<qsizetype, qsizetype> SourceLines::wordAt(qsizetype position) const {
    if (text_.isEmpty()) return {0, 0};
    position = std::clamp<qsizetype>(position, 0, text_.size() - 1);
    // A non-word character, a line end included, is a unit by itself.
    if (!isWordChar(text_.at(position))) return {position, position + 1};
    qsizetype start = position;
    qsizetype end = position + 1;
    while (start > 0 && isWordChar(text_.at(start - 1))) --start;
    while (end < text_.size() && isWordChar(text_.at(end))) ++end;
    return {start, end};
}

}  // namespace quillon::text
