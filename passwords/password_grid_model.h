#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <QVector>

#include "tables/table.h"

// What the password grid shows: a copy of the table's rows in key order, taken while no row
// is pending (reading every row means moving, and moving would settle a pending row), with
// the pending row laid over it.
class PasswordGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit PasswordGridModel(quillon::Table& table, QObject* parent = nullptr);

    // Re-reads every row; only when the table has no pending row.
    void reloadRows();
    // Lays the pending row (or the current row) over the rows last read.
    void showCurrentRow();
    // The grid row of the current row; -1 when there is none.
    int currentGridRow() const;
    // The ID of the row shown at a grid row.
    QVariant rowId(int gridRow) const;

    void setTextColor(const QColor& color);
    // A field value as the grid and the bound labels show it.
    static QString displayText(const QVariant& value);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    quillon::Table& table;
    const QStringList columnNames;  // the view may still ask for them after the table is gone
    QVector<QVector<QVariant>> stored;
    QVector<QVector<QVariant>> shown;
    int currentRow = -1;
    QColor textColor;
};
