#include "mainwindow/history_model.h"

#include <QIcon>

#include "mainwindow/quillon1.h"

namespace quillon::history {

namespace {

// A page node's internal id is its date node's row plus one; a date node's is 0.
constexpr quintptr kDateNode = 0;

QVariant dayData(const HistoryModel::Day& day, int role) {
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return QString(6, u' ') + TQuillon1::FormatDate(day.day);
        case Qt::DecorationRole: {
            static const QIcon calendar(TQuillon1::calendarPicture());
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
            static const QIcon ball(TQuillon1::ballPicture());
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
    days = std::move(newDays);
    endResetModel();
}

bool HistoryModel::isPage(const QModelIndex& index) const {
    return index.isValid() && index.model() == this && index.internalId() != kDateNode;
}

QModelIndex HistoryModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) return {};
    if (!parent.isValid())
        return row < days.size() ? createIndex(row, 0, kDateNode) : QModelIndex();
    if (isPage(parent) || row >= days[parent.row()].pages.size()) return {};
    return createIndex(row, 0, quintptr(parent.row()) + 1);
}

QModelIndex HistoryModel::parent(const QModelIndex& child) const {
    if (!isPage(child)) return {};
    return createIndex(int(child.internalId() - 1), 0, kDateNode);
}

int HistoryModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return int(days.size());
    if (parent.column() != 0 || isPage(parent)) return 0;
    return int(days[parent.row()].pages.size());
}

int HistoryModel::columnCount(const QModelIndex&) const { return 1; }

Qt::ItemFlags HistoryModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

QVariant HistoryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() != 0) return {};
    if (!isPage(index)) return dayData(days[index.row()], role);
    return pageData(days[index.internalId() - 1].pages[index.row()], role);
}

}  // namespace quillon::history
