#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QVector>

namespace quillon {

struct ReceivedListRow {
    QString date;
    QString from;
    QString subject;
};

// The message list of the mail window: columns "Date", "From", "Subject"; 100 empty rows at
// first. A listing starts with one empty row and puts each listed message before it, so that
// after n messages row k shows message k + 1 and the last row stays empty.
class ReceivedListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int kInitialRows = 100;

    explicit ReceivedListModel(QObject* parent = nullptr);

    void startListing();
    // Puts the rows before the empty last row, in order.
    void addListed(const QVector<ReceivedListRow>& listed);
    ReceivedListRow rowAt(int row) const;
    // True for a row that shows a listed message: never the empty last row, nor a row from
    // before the first listing.
    bool holdsMessage(int row) const { return row >= 0 && row < listedRows_; }
    void setTextColor(const QColor& color);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QVector<ReceivedListRow> rows_;
    int listedRows_ = 0;
    QColor textColor_;
};

}  // namespace quillon
