#pragma once

#include <QString>
#include <vector>

namespace quillon::text {

// A text cut into the rows a plain-text view shows: one row per line, a line longer than
// maxRowChars continuing on further rows. Line ends ("\n", "\r\n") belong to no row; the text
// itself is kept exactly as given. Cheap to copy (the text is shared); may be built on any
// thread.
class SourceLines {
public:
    static constexpr int maxRowChars = 4096;

    struct Row {
        qsizetype start = 0;
        int length = 0;
        bool endsLine = true;  // false when the line goes on in the next row
    };

    SourceLines();  // an empty text: one empty row
    explicit SourceLines(QString text);

    const QString& text() const { return text_; }
    qsizetype size() const { return text_.size(); }
    int rowCount() const { return int(rows_.size()); }
    const Row& row(int index) const { return rows_[std::size_t(index)]; }
    QStringView rowText(int index) const;
    // The row showing `position`; a position on a line end belongs to the row it ends.
    int rowOf(qsizetype position) const;
    // The widest row in character cells, a tab counting as up to eight.
    int widestColumns() const { return widestColumns_; }

    // The whole line holding `position`, with its line end: [start, end).
    std::pair<qsizetype, qsizetype> lineAt(qsizetype position) const;
    // The word (letters, digits and '_') around `position`, else the one character there.
    std::pair<qsizetype, qsizetype> wordAt(qsizetype position) const;

private:
    void addLine(qsizetype start, qsizetype end);

    QString text_;
    std::vector<Row> rows_;
    int widestColumns_ = 0;
};

}  // namespace quillon::text
