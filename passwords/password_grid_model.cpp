/*
 * Supplies a table view with the password rows. reloadRows copies every table row into stored;
 * showCurrentRow builds shown from that copy with the table's live current row written over it, or
 * its inserted row added at the end. The view reads only shown. reloadRows walks the table, so it
 * runs only while browsing and returns to the row it started from. showCurrentRow works in any
 * state and changes the row count with insert and remove signals, then marks every cell changed.
 */
#include "passwords/password_grid_model.h"

#include <QDateTime>
#include <QLocale>

namespace {

QStringList fieldNames(const quillon::TableSchema& schema) {
    QStringList names;
    for (const quillon::FieldDef& field : schema.fields) names << field.name;
    return names;
}

// One value per schema field, in field order, read from the row the table is on.
QVector<QVariant> currentValues(const quillon::Table& table) {
    QVector<QVariant> values;
    for (int pos = 0; pos < table.schema().fields.size(); ++pos) values << table.field(pos);
    return values;
}

}  // namespace

PasswordGridModel::PasswordGridModel(quillon::Table& table, QObject* parent)
    : QAbstractTableModel(parent), table(table), columnNames(fieldNames(table.schema())) {}

void PasswordGridModel::reloadRows() {
    // In edit or insert the rows are left as last read, since moving would settle the pending row.
    if (table.state() != quillon::Table::State::Browse) return;
    stored.clear();
    const int current = table.recNo();
    for (table.first(); !table.eof(); table.next()) stored << currentValues(table);
    table.first();
    // Returns to the starting row by stepping next() recNo() times from the first row; for
    // example, a recNo of 2 means first, then two moves.
    for (int i = 0; i < current; ++i) table.next();
}

void PasswordGridModel::showCurrentRow() {
    QVector<QVector<QVariant>> rows = stored;
    currentRow = -1;
    switch (table.state()) {
        // An inserted row is shown after the stored rows; with 3 stored rows it becomes grid row
        // 3.
        case quillon::Table::State::Insert:
            rows << currentValues(table);
            currentRow = int(rows.size()) - 1;
            break;
        case quillon::Table::State::Edit:
        case quillon::Table::State::Browse:
            // The row at recNo is replaced by the table's live values, so unposted edits show. A
            // recNo outside the copy leaves no current row.
            currentRow = table.recNo();
            if (currentRow >= 0 && currentRow < rows.size())
                rows[currentRow] = currentValues(table);
            else
                currentRow = -1;
            break;
        case quillon::Table::State::Inactive:
            rows.clear();
            break;
    }
    // Rows are removed or added at the end rather than the model reset, so that the grid
    // keeps its hidden, resized and moved columns.
    const int oldCount = int(shown.size());
    const int newCount = int(rows.size());
    // For example, going from 5 shown rows to 3 removes grid rows 3 to 4. Equal counts need no
    // structural signal.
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
    // Rows that were kept may hold new values, so every cell is reported changed.
    if (newCount > 0) emit dataChanged(index(0, 0), index(newCount - 1, columnCount() - 1));
}

int PasswordGridModel::currentGridRow() const { return currentRow; }

QVariant PasswordGridModel::rowId(int gridRow) const {
    // Column 0 is the ID field. Out-of-range rows give an invalid value.
    return gridRow >= 0 && gridRow < shown.size() ? shown[gridRow].value(0) : QVariant();
}

void PasswordGridModel::setTextColor(const QColor& color) {
    textColor = color;
    if (!shown.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::ForegroundRole});
}

int PasswordGridModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invalid root has rows.
    return parent.isValid() ? 0 : int(shown.size());
}

int PasswordGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columnNames.size());
}

QVariant PasswordGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= shown.size()) return {};
    // A set colour applies to every cell. An invalid colour leaves the view's own text colour.
    if (role == Qt::ForegroundRole && textColor.isValid()) return textColor;
    if (role != Qt::DisplayRole) return {};
    return displayText(shown[index.row()].value(index.column()));
}

QString PasswordGridModel::displayText(const QVariant& value) {
    // Dates use the locale's short format; every other value uses its plain string form.
    if (value.typeId() == QMetaType::QDateTime)
        return QLocale().toString(value.toDateTime(), QLocale::ShortFormat);
    return value.toString();
}

QVariant PasswordGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // An out-of-range section gives an empty string.
    return columnNames.value(section);
}
