#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QString>

namespace quillon::history {

// What a history tree item carries beside its label text and picture.
enum Role {
    TagStringRole = Qt::UserRole,  // date node: the day (8 characters); page node: the address
    StyleNameRole,                 // page node: the page name
    TagRole,                       // page node: the record ID
};

// The history tree: date nodes at the top, each holding its page nodes. It keeps only the
// values copied from the records and makes labels and pictures when the view asks, so that a
// hundred thousand records cost one pass over the table and no item objects.
class HistoryModel : public QAbstractItemModel {
    Q_OBJECT

public:
    struct Page {
        int id = 0;
        QString urlName;
        QString url;
    };
    struct Day {
        QString day;
        QList<Page> pages;
    };

    using QAbstractItemModel::QAbstractItemModel;

    // Replaces every node; the view then shows all date nodes collapsed.
    void reset(QList<Day> days);
    bool isPage(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<Day> days;
};

}  // namespace quillon::history
