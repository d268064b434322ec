#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QVector>

#include "tables/table.h"

namespace quillon {

// What a grid over a table shows: a copy of the rows in key order, read only while no row is
// pending (reading every row moves the cursor, and a move would settle a pending row), with
// the pending or current row laid over it.
class TableGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // How a window writes a date-time value; other values are shown as plain text.
    using DateTimeText = QString (*)(const QVariant& value);

    TableGridModel(Table& source, DateTimeText formatDateTime, QObject* parent = nullptr);

    // Reads every row again; only while the table has no pending row.
    void readRows();
    // Lays the pending row (or the current row) over the rows last read.
    void showCurrentRow();
    // Both of the above.
    void refresh();
    // The grid row of the current row; -1 when there is none.
    int currentGridRow() const;
    // A value of the row shown at a grid row.
    QVariant valueAt(int gridRow, int column) const;
    void setTextColor(const QColor& color);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QVector<QVariant> currentValues() const;

    Table& table_;
    const QVector<FieldDef> fields_;  // the view may still ask for them after the table is gone
    const DateTimeText dateTimeText_;
    QVector<QVector<QVariant>> stored_;
    QVector<QVector<QVariant>> shown_;
    int currentRow_ = -1;
    QColor textColor_;
};

}  // namespace quillon
