/*
 * A tree widget item that keeps one history record's fields and builds its label, picture and role
 * values each time the view asks for them through data().
 */
#include "mainwindow/history_item.h"

#include <QIcon>

#include "mainwindow/quillon1.h"

namespace quillon::history {

HistoryItem::HistoryItem(Kind kind, const QString& day, const QString& urlName, const QString& url,
                         int id)
    : QTreeWidgetItem(QTreeWidgetItem::UserType),
      kind(kind),
      day(day),
      urlName(urlName),
      url(url),
      id(id) {}

QString HistoryItem::label() const {
    // Date nodes are indented by six spaces and show the formatted day. Page nodes are indented by
    // seven and show the name, " - ", then the address.
    if (kind == DateNode) return QString(6, u' ') + TQuillon1::FormatDate(day);
    return QString(7, u' ') + urlName + QStringLiteral(" - ") + url;
}

QVariant HistoryItem::data(int column, int role) const {
    // Columns other than the first fall back to what the base item stores.
    if (column != 0) return QTreeWidgetItem::data(column, role);
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return label();
        case Qt::DecorationRole: {
            // Each icon is built on first use and then shared by every item.
            static const QIcon calendar(TQuillon1::calendarPicture());
            static const QIcon ball(TQuillon1::ballPicture());
            return kind == DateNode ? calendar : ball;
        }
        case TagStringRole:
            return kind == DateNode ? day : url;
        case StyleNameRole:
            // Date nodes give an empty QVariant for the page-only roles.
            return kind == DateNode ? QVariant() : QVariant(urlName);
        case TagRole:
            return kind == DateNode ? QVariant() : QVariant(id);
        default:
            return QTreeWidgetItem::data(column, role);
    }
}

}  // namespace quillon::history
