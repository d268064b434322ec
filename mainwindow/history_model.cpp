#include "mainwindow/history_model.h"

#include <QIcon>

#include "mainwindow/main_window.h"

namespace quillon::history {

namespace {

QVariant dayData(const HistoryModel::Day& day, int role) {
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return QString(6, u' ') + MainWindow::shownDate(day.day);
        case Qt::DecorationRole: {
            static const QIcon calendar(MainWindow::calendarPicture());
            return calendar;
        }
        case TagStringRole:
            return day.day;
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

}  // namespace

void HistoryModel::reset(QList<Day> newDays) {
    beginResetModel();
    days_ = std::move(newDays);
    endResetModel();
}

void HistoryModel::appendPage(const QString& day, Page page) {
    const int lastDay = int(days_.size()) - 1;
    if (lastDay < 0 || days_[lastDay].day != day) {
        beginInsertRows({}, lastDay + 1, lastDay + 1);
        days_.append({day, {std::move(page)}});
        endInsertRows();
        return;
    }
    const int row = int(days_[lastDay].pages.size());
    beginInsertRows(index(lastDay, 0), row, row);
    days_[lastDay].pages.append(std::move(page));
    endInsertRows();
}

QStringView HistoryModel::dayOf(const QString& stamp) {
    constexpr int kDayLength = 8;
    return QStringView(stamp).trimmed().left(kDayLength);
}

QVariant HistoryModel::groupData(int day, int role) const { return dayData(days_[day], role); }

QVariant HistoryModel::leafData(int day, int page, int role) const {
    return pageData(days_[day].pages[page], role);
}

}  // namespace quillon::history
