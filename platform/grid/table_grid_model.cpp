#include "platform/grid/table_grid_model.h"

namespace quillon {

TableGridModel::TableGridModel(Table& source, DateTimeText formatDateTime, QObject* parent)
    : QAbstractTableModel(parent),
      table(source),
      fields(source.schema().fields),
      dateTimeText(formatDateTime) {}

QVector<QVariant> TableGridModel::currentValues() const {
    QVector<QVariant> values;
    for (int pos = 0; pos < fields.size(); ++pos) values << table.field(pos);
    return values;
}

void TableGridModel::readRows() {
    if (table.state() != Table::State::Browse) return;
    stored.clear();
    const int current = table.recNo();
    for (table.first(); !table.eof(); table.next()) stored << currentValues();
    table.first();
    for (int i = 0; i < current; ++i) table.next();
}

void TableGridModel::showCurrentRow() {
    QVector<QVector<QVariant>> rows = stored;
    currentRow = -1;
    switch (table.state()) {
        case Table::State::Insert:
            rows << currentValues();
            currentRow = int(rows.size()) - 1;
            break;
        case Table::State::Edit:
        case Table::State::Browse:
            currentRow = table.recNo();
            if (currentRow >= 0 && currentRow < rows.size())
                rows[currentRow] = currentValues();
            else
                currentRow = -1;
            break;
        case Table::State::Inactive:
            rows.clear();
            break;
    }
    // Rows are removed or added at the end rather than the model reset, so that the grid
    // keeps its hidden, resized and moved columns.
    const int oldCount = int(shown.size());
    const int newCount = int(rows.size());
    if (newCount < oldCount) {
        beginRemoveRows({}, newCount, oldCount - 1);
        shown.resize(newCount);
        endRemoveRows();
    } else if (newCount > oldCount) {
        beginInsertRows({}, oldCount, newCount - 1);
        shown = rows;
        endInsertRows();
    }
    shown = rows;
    if (newCount > 0) emit dataChanged(index(0, 0), index(newCount - 1, columnCount() - 1));
}

void TableGridModel::refresh() {
    readRows();
    showCurrentRow();
}

int TableGridModel::currentGridRow() const { return currentRow; }

QVariant TableGridModel::valueAt(int gridRow, int column) const {
    return gridRow >= 0 && gridRow < shown.size() ? shown[gridRow].value(column) : QVariant();
}

void TableGridModel::setTextColor(const QColor& color) {
    textColor = color;
    if (!shown.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::ForegroundRole});
}

int TableGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(shown.size());
}

int TableGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(fields.size());
}

QVariant TableGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= shown.size()) return {};
    if (role == Qt::ForegroundRole && textColor.isValid()) return textColor;
    if (role != Qt::DisplayRole) return {};
    const QVariant value = shown[index.row()].value(index.column());
    if (fields.value(index.column()).type == FieldType::DateTime) return dateTimeText(value);
    return value.toString();
}

QVariant TableGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return fields.value(section).name;
}

}  // namespace quillon
