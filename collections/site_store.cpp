/*
 * Keeps the site toolbar's rows in one table that is opened once. Reads walk that table, and each
 * change goes through it and is then announced by a signal.
 */
#include "collections/site_store.h"

#include <QDateTime>

#include "collections/toolbar_fields.h"
#include "tables/opener.h"
#include "tables/schemas.h"

namespace quillon::toolbar {

namespace {

const QString kAddressField = QStringLiteral("URL");

}  // namespace

SiteStore::SiteStore(QObject* parent) : QObject(parent), table_(schemas::toolbar()) {}

SiteStore::~SiteStore() { closeReporting(table_); }

void SiteStore::open(const QString& path) {
    // Once the table is open, later calls change nothing, so the file is read and reset() is
    // emitted only on the first successful open.
    if (table_.active()) return;
    // The buttons follow the file's order, so the address order comes only after them.
    if (openOrCreate(table_, path)) emit reset();
    table_.setIndexFieldNames(kAddressField);
}

int SiteStore::count() const { return table_.recordCount(); }

QList<Site> SiteStore::sites() {
    QList<Site> all;
    for (table_.first(); !table_.eof(); table_.next())
        all.append({table_.field(URLName).toString(), table_.field(URL).toString()});
    return all;
}

void SiteStore::addSite(const QString& name, const QString& address) {
    // Before a successful open, nothing is added and no signal fires.
    if (!table_.active()) return;
    table_.append();
    table_.setField(URLName, name);
    table_.setField(URL, address);
    table_.setField(DateCreated, QDateTime::currentDateTime());
    table_.post();
    emit siteAdded({name, address});
    table_.saveToFile();
}

bool SiteStore::removeSite(const QString& address) {
    // The search follows the address order set in open(), so when several sites share an address,
    // the first in that order is removed.
    if (!table_.locate(kAddressField, address)) return false;
    table_.remove();
    emit siteRemoved(address);
    return true;
}

}  // namespace quillon::toolbar
