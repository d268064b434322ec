#include "mail/engine/received_list_model.h"

namespace quillon {

ReceivedListModel::ReceivedListModel(QObject* parent)
    : QAbstractTableModel(parent), rows(initialRows) {}

void ReceivedListModel::startListing() {
    beginResetModel();
    rows = QVector<ReceivedListRow>(1);
    listedRows = 0;
    endResetModel();
}

void ReceivedListModel::addListed(const QVector<ReceivedListRow>& listed) {
    if (listed.isEmpty()) return;
    const int place = int(rows.size()) - 1;
    beginInsertRows({}, place, place + int(listed.size()) - 1);
    rows.insert(place, listed.size(), {});
    std::copy(listed.begin(), listed.end(), rows.begin() + place);
    listedRows += int(listed.size());
    endInsertRows();
}

ReceivedListRow ReceivedListModel::rowAt(int row) const {
    return row >= 0 && row < rows.size() ? rows.at(row) : ReceivedListRow();
}

void ReceivedListModel::setTextColor(const QColor& color) {
    textColor = color;
    if (!rows.isEmpty()) emit dataChanged(index(0, 0), index(int(rows.size()) - 1, 2));
}

int ReceivedListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows.size());
}

int ReceivedListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QVariant ReceivedListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows.size()) return {};
    if (role == Qt::ForegroundRole && textColor.isValid()) return textColor;
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    const ReceivedListRow& row = rows.at(index.row());
    switch (index.column()) {
        case 0:
            return row.date;
        case 1:
            return row.from;
        case 2:
            return row.subject;
        default:
            return {};
    }
}

QVariant ReceivedListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char* const titles[] = {"Date", "From", "Subject"};
    return section >= 0 && section < 3 ? QString::fromLatin1(titles[section]) : QVariant();
}

}  // namespace quillon
