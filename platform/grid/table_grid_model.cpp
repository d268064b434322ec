/*
 * Keeps two copies of the table's rows. stored_ is read by walking the table cursor over every
 * row. shown_ is stored_ with the current or pending row laid over it, and it is what the view
 * reads. refresh() rereads and then lays over. showCurrentRow() alone is enough when only the
 * current row changed, because it never moves the cursor. Column definitions are copied once, at
 * construction.
 */
#include "platform/grid/table_grid_model.h"

namespace quillon {

TableGridModel::TableGridModel(Table& source, DateTimeText formatDateTime, QObject* parent)
    : QAbstractTableModel(parent),
      table_(source),
      fields_(source.schema().fields),
      dateTimeText_(formatDateTime) {}

QVector<QVariant> TableGridModel::currentValues() const {
    QVector<QVariant> values;
    for (int pos = 0; pos < fields_.size(); ++pos) values << table_.field(pos);
    return values;
}

void TableGridModel::readRows() {
    // Walking the rows moves the cursor, which would settle a pending row during Insert or Edit.
    // In those states stored_ keeps the rows from the last read.
    if (table_.state() != Table::State::Browse) return;
    stored_.clear();
    const int current = table_.recNo();
    for (table_.first(); !table_.eof(); table_.next()) stored_ << currentValues();
    table_.first();
    // Restores the cursor by stepping from the first row: with recNo 3, that is first() and then
    // three next() calls.
    for (int i = 0; i < current; ++i) table_.next();
}

void TableGridModel::showCurrentRow() {
    QVector<QVector<QVariant>> rows = stored_;
    currentRow_ = -1;
    switch (table_.state()) {
        case Table::State::Insert:
            // A pending insert is shown as one extra row after all stored rows.
            rows << currentValues();
            currentRow_ = int(rows.size()) - 1;
            break;
        case Table::State::Edit:
        case Table::State::Browse:
            currentRow_ = table_.recNo();
            // A record number outside the rows read, such as recNo 5 with 5 stored rows, shows no
            // current row.
            if (currentRow_ >= 0 && currentRow_ < rows.size())
                rows[currentRow_] = currentValues();
            else
                currentRow_ = -1;
            break;
        case Table::State::Inactive:
            rows.clear();
            break;
    }
    // Rows are removed or added at the end rather than the model reset, so that the grid
    // keeps its hidden, resized and moved columns.
    const int oldCount = int(shown_.size());
    const int newCount = int(rows.size());
    // Shrinking from 10 to 7 rows removes rows 7..9, and growing from 7 to 10 inserts rows 7..9.
    // The rows both counts share are reported as changed below.
    if (newCount < oldCount) {
        beginRemoveRows({}, newCount, oldCount - 1);
        shown_.resize(newCount);
        endRemoveRows();
    } else if (newCount > oldCount) {
        beginInsertRows({}, oldCount, newCount - 1);
        shown_ = rows;
        endInsertRows();
    }
    shown_ = rows;
    // Every remaining row is reported as changed, since the laid-over row may have moved or taken
    // new values.
    if (newCount > 0) emit dataChanged(index(0, 0), index(newCount - 1, columnCount() - 1));
}

void TableGridModel::refresh() {
    readRows();
    showCurrentRow();
}

int TableGridModel::currentGridRow() const { return currentRow_; }

QVariant TableGridModel::valueAt(int gridRow, int column) const {
    return gridRow >= 0 && gridRow < shown_.size() ? shown_[gridRow].value(column) : QVariant();
}

void TableGridModel::setTextColor(const QColor& color) {
    textColor_ = color;
    if (!shown_.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::ForegroundRole});
}

int TableGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(shown_.size());
}

int TableGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(fields_.size());
}

QVariant TableGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= shown_.size()) return {};
    if (role == Qt::ForegroundRole && textColor_.isValid()) return textColor_;
    if (role != Qt::DisplayRole) return {};
    const QVariant value = shown_[index.row()].value(index.column());
    // Date-time columns go through the window's formatter; every other value is shown as its plain
    // string.
    if (fields_.value(index.column()).type == FieldType::DateTime) return dateTimeText_(value);
    return value.toString();
}

QVariant TableGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return fields_.value(section).name;
}

}  // namespace quillon
