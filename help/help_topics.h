#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace quillon::help {

struct Topic {
    QString title;
    QString page;
};

// The forty topics of the help window's topic list, in list order, each with the page it
// opens. Several titles share a page.
const QList<Topic>& topics();

// The topic titles in list order.
QStringList topicTitles();

// Row of the first title whose beginning equals text, the ASCII letters A to Z compared
// without regard to case and every other character as it is; -1 when no title begins so.
// An empty text matches row 0.
int typeAheadRow(const QStringList& titles, const QString& text);

// The app's page in the mobile app store, opened by About.
inline constexpr char kStoreAddress[] =
    "https://play.google.com/store/apps/details?id=org.quillon.companion";

}  // namespace quillon::help
