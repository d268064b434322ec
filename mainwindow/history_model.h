#pragma once

#include <QList>
#include <QString>

#include "mainwindow/group_tree_model.h"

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
class HistoryModel : public GroupTreeModel {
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

    using GroupTreeModel::GroupTreeModel;

    // Replaces every node; the view then shows all date nodes collapsed.
    void reset(QList<Day> days_);
    // Adds a page after every node: under the last date node when that is its day, else under a
    // new date node. The other nodes stay as they are, open or collapsed.
    void appendPage(const QString& day, Page page);
    // The day a stored time stamp falls under (its first eight characters, blanks aside).
    static QStringView dayOf(const QString& stamp);
    bool isPage(const QModelIndex& index) const { return isLeaf(index); }

private:
    int groupCount() const override { return int(days_.size()); }
    int leafCount(int day) const override { return int(days_[day].pages.size()); }
    QVariant groupData(int day, int role) const override;
    QVariant leafData(int day, int page, int role) const override;

    QList<Day> days_;
};

}  // namespace quillon::history
