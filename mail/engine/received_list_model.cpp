/*
 * Keeps the message list's rows in one vector whose last row stays empty once a listing starts.
 * startListing() resets the model to that single row, and addListed() inserts each batch just
 * before it while counting the rows that hold messages. data() serves the date, sender and subject
 * as display and tooltip text in columns 0 to 2, and one foreground colour for every cell once a
 * colour is set.
 */
#include "mail/engine/received_list_model.h"

namespace quillon {

ReceivedListModel::ReceivedListModel(QObject* parent)
    : QAbstractTableModel(parent), rows_(kInitialRows) {}

void ReceivedListModel::startListing() {
    beginResetModel();
    // Resetting to one empty row rather than none gives addListed() its insertion point: with one
    // row, the first batch goes in at row 0.
    rows_ = QVector<ReceivedListRow>(1);
    listedRows_ = 0;
    endResetModel();
}

void ReceivedListModel::addListed(const QVector<ReceivedListRow>& listed) {
    if (listed.isEmpty()) return;
    // The place is the index of the empty last row. With 3 messages listed the vector holds 4
    // rows, so place is 3; a batch of 2 then lands at rows 3 and 4, and the empty row moves to 5.
    const int place = int(rows_.size()) - 1;
    beginInsertRows({}, place, place + int(listed.size()) - 1);
    // Default rows are inserted and then overwritten by the copy, which keeps the batch in its
    // given order; views see the rows only at endInsertRows(), after the copy.
    rows_.insert(place, listed.size(), {});
    std::copy(listed.begin(), listed.end(), rows_.begin() + place);
    listedRows_ += int(listed.size());
    endInsertRows();
}

ReceivedListRow ReceivedListModel::rowAt(int row) const {
    return row >= 0 && row < rows_.size() ? rows_.at(row) : ReceivedListRow();
}

void ReceivedListModel::setTextColor(const QColor& color) {
    textColor_ = color;
    // The foreground colour applies to every cell, so all three columns of all rows are reported
    // changed.
    if (!rows_.isEmpty()) emit dataChanged(index(0, 0), index(int(rows_.size()) - 1, 2));
}

int ReceivedListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int ReceivedListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QVariant ReceivedListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    // An invalid colour, the default, falls through so that the view keeps its own text colour.
    if (role == Qt::ForegroundRole && textColor_.isValid()) return textColor_;
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    const ReceivedListRow& row = rows_.at(index.row());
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
