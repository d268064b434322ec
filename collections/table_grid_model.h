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
    explicit TableGridModel(Table& table, QObject* parent = nullptr);

    // Reads every row again and shows the current one; rows are read only while browsing.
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
    void readRows();
    QVector<QVariant> currentValues() const;

    Table& table;
    QVector<QVector<QVariant>> stored;
    QVector<QVector<QVariant>> shown;
    int currentRow = -1;
    QColor textColor;
};

}  // namespace quillon
