#pragma once

#include <QList>
#include <QString>
#include <vector>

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
    // A date node and its pages, whose names and addresses are kept one after another in one
    // text: a tree of many pages then costs few allocations to build and to free.
    class Day {
    public:
        explicit Day(QString day = {}) : day_(std::move(day)) {}
        const QString& day() const { return day_; }
        int pageCount() const { return int(pages_.size()); }
        Page page(int row) const;
        void addPage(const Page& page);
        // Adds a page whose name and address `appendName` and `appendUrl` append to the text
        // they are given, each returning false for a null text.
        template <typename AppendName, typename AppendUrl>
        void addPage(int id, AppendName appendName, AppendUrl appendUrl) {
            const qsizetype start = texts_.size();
            const bool hasName = appendName(texts_);
            const qsizetype nameEnd = texts_.size();
            const bool hasUrl = appendUrl(texts_);
            pages_.push_back({id, start, hasName ? int(nameEnd - start) : -1,
                              hasUrl ? int(texts_.size() - nameEnd) : -1});
        }

    private:
        struct PageSpan {
            int id;
            qsizetype start;  // of its name in texts_, its address following
            int nameLength;   // -1 for a null text
            int urlLength;
        };

        QString day_;
        QString texts_;
        std::vector<PageSpan> pages_;
    };

    using GroupTreeModel::GroupTreeModel;

    // Replaces every node; the view then shows all date nodes collapsed.
    void reset(QList<Day> days_);
    // Adds a page after every node: under the last date node when that is its day, else under a
    // new date node. The other nodes stay as they are, open or collapsed.
    void appendPage(const QString& day, Page page);
    // The day a stored time stamp falls under (its first eight characters, blanks aside).
    static QStringView dayOf(QStringView stamp);
    bool isPage(const QModelIndex& index) const { return isLeaf(index); }

private:
    int groupCount() const override { return int(days_.size()); }
    int leafCount(int day) const override { return days_[day].pageCount(); }
    QVariant groupData(int day, int role) const override;
    QVariant leafData(int day, int page, int role) const override;

    QList<Day> days_;
};

}  // namespace quillon::history
