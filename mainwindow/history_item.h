#pragma once

#include <QString>
#include <QTreeWidgetItem>

namespace quillon::history {

// What a history tree item carries beside its label text and picture.
enum Role {
    TagStringRole = Qt::UserRole,  // date node: the day (8 characters); page node: the address
    StyleNameRole,                 // page node: the page name
    TagRole,                       // page node: the record ID
};

// A date node (kind 1) or a page node (kind 2) of the history tree. It keeps its record's
// values and makes its label and picture when asked, so that a tree of a hundred thousand
// items is built without storing every text twice.
class HistoryItem : public QTreeWidgetItem {
public:
    enum Kind { DateNode = 1, PageNode = 2 };

    HistoryItem(Kind kind, const QString& day, const QString& urlName, const QString& url, int id);

    QVariant data(int column, int role) const override;
    QString label() const;

private:
    const Kind kind;
    const QString day;
    const QString urlName;
    const QString url;
    const int id;
};

}  // namespace quillon::history
