/*
 * Backs the history tree with plain values. Each Day holds its day string, one text with all its
 * pages' names and addresses run together, and a span per page that locates them. groupData and
 * leafData answer the view's role queries by building labels and pictures from those values on
 * demand. reset replaces every day at once. appendPage grows the tree only at its end and signals
 * the insertion, so the view keeps its expanded nodes.
 */
#include "mainwindow/history_model.h"

#include <QIcon>

#include "mainwindow/main_window.h"

namespace quillon::history {

namespace {

QVariant dayData(const HistoryModel::Day& day, int role) {
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return QString(6, u' ') + MainWindow::shownDate(day.day());
        case Qt::DecorationRole: {
            static const QIcon calendar(MainWindow::calendarPicture());
            return calendar;
        }
        case TagStringRole:
            return day.day();
        default:
            return {};
    }
}

QVariant pageData(const HistoryModel::Page& page, int role) {
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return QString(7, u' ') + page.urlName + QStringLiteral(" - ") + page.url;
        case Qt::DecorationRole: {
            static const QIcon ball(MainWindow::ballPicture());
            return ball;
        }
        case TagStringRole:
            return page.url;
        case StyleNameRole:
            return page.urlName;
        case TagRole:
            return page.id;
        default:
            return {};
    }
}

// A text kept in a day's texts, null again when it was null.
QString textAt(const QString& texts, qsizetype start, int length) {
    // A negative length marks a null text, so a page added with a null name or address gives back
    // a null QString rather than an empty one.
    return length < 0 ? QString() : texts.mid(start, length);
}

}  // namespace

HistoryModel::Page HistoryModel::Day::page(int row) const {
    const PageSpan& span = pages_[std::size_t(row)];
    // The address follows the name, and a null name took no characters, so a length of -1 counts
    // as 0. For example, start 10 and name length 4 put the address at 14.
    const qsizetype urlStart = span.start + std::max(span.nameLength, 0);
    return {span.id, textAt(texts_, span.start, span.nameLength),
            textAt(texts_, urlStart, span.urlLength)};
}

void HistoryModel::Day::addPage(const Page& page) {
    // Each appender adds its text and reports whether it was non-null, which is what the template
    // addPage expects.
    const auto appendText = [](const QString& text) {
        return [&text](QString& to) {
            to.append(text);
            return !text.isNull();
        };
    };
    addPage(page.id, appendText(page.urlName), appendText(page.url));
}

void HistoryModel::reset(QList<Day> newDays) {
    beginResetModel();
    days_ = std::move(newDays);
    endResetModel();
}

void HistoryModel::appendPage(const QString& day, Page page) {
    const int lastDay = int(days_.size()) - 1;
    // Only the last day is compared, so a day that is already in the list but not last gets a
    // second date node.
    if (lastDay < 0 || days_[lastDay].day() != day) {
        // The new date node is the next top-level row; its first page is added inside the same
        // insertion, so the view sees the node with one child.
        beginInsertRows({}, lastDay + 1, lastDay + 1);
        days_.append(Day(day));
        days_.last().addPage(page);
        endInsertRows();
        return;
    }
    const int row = days_[lastDay].pageCount();
    // row is the current page count, so the new page goes last under the last date node.
    beginInsertRows(index(lastDay, 0), row, row);
    days_[lastDay].addPage(page);
    endInsertRows();
}

QStringView HistoryModel::dayOf(QStringView stamp) {
    constexpr int kDayLength = 8;
    // Blanks are trimmed before the first eight characters are taken; a shorter stamp yields all
    // it has.
    return stamp.trimmed().left(kDayLength);
}

QVariant HistoryModel::groupData(int day, int role) const { return dayData(days_[day], role); }

QVariant HistoryModel::leafData(int day, int page, int role) const {
    return pageData(days_[day].page(page), role);
}

}  // namespace quillon::history
