#include "mainwindow/history_store.h"

#include <QDateTime>

#include "tables/opener.h"
#include "tables/schemas.h"

namespace quillon::history {

namespace {

enum Field { ID = 0, URLName = 1, URL = 2, DateCreated = 3 };

const QString kDateOrder = QStringLiteral("DateCreated");

QString twoDigits(int value) { return QString::number(value).rightJustified(2, u'0'); }

}  // namespace

QString stampOf(const QDateTime& moment) {
    const QDate date = moment.date();
    const QTime time = moment.time();
    return QString::number(date.year()) + twoDigits(date.month()) + twoDigits(date.day()) +
           twoDigits(time.hour()) + twoDigits(time.minute()) + twoDigits(time.second());
}

HistoryStore::HistoryStore(QObject* parent) : QObject(parent), table(schemas::history()) {}

HistoryStore::~HistoryStore() { closeReporting(table); }

void HistoryStore::open(const QString& path) {
    if (table.active()) return;
    openOrCreate(table, path);
    if (!table.active()) return;
    // Its first view shows the visits as the file holds them; every later one in date order.
    emit reset();
    table.setIndexFieldNames(kDateOrder);
}

bool HistoryStore::isOpen() const { return table.active(); }

int HistoryStore::count() const { return table.recordCount(); }

Visit HistoryStore::current() const {
    return {table.field(ID).toInt(), table.field(URLName).toString(), table.field(URL).toString(),
            table.field(DateCreated).toString()};
}

void HistoryStore::forEachVisit(const std::function<void(const Visit&)>& step) {
    for (table.first(); !table.eof(); table.next()) step(current());
}

QList<Visit> HistoryStore::visits() {
    QList<Visit> all;
    forEachVisit([&all](const Visit& visit) { all.append(visit); });
    return all;
}

void HistoryStore::recordVisit(const QString& name, const QString& address) {
    if (!table.active()) return;
    table.append();
    table.setField(URLName, name);
    table.setField(URL, address);
    table.setField(DateCreated, stampOf(QDateTime::currentDateTime()));
    table.post();
    emit visitAdded(current());
    table.saveToFile();
}

void HistoryStore::deleteVisits(const QList<int>& ids) {
    if (!table.active()) return;
    for (const int id : ids) {
        if (table.locate(QStringLiteral("ID"), id)) table.remove();
    }
    emit reset();
    table.saveToFile();
}

void HistoryStore::trimOldest(int count) {
    table.first();
    for (int removed = 0; removed < count && !table.isEmpty(); ++removed) table.remove();
    emit reset();
}

}  // namespace quillon::history
