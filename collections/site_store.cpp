#include "collections/site_store.h"

#include <QDateTime>

#include "collections/toolbar_fields.h"
#include "tables/opener.h"
#include "tables/schemas.h"

namespace quillon::toolbar {

namespace {

const QString kAddressField = QStringLiteral("URL");

}  // namespace

SiteStore::SiteStore(QObject* parent) : QObject(parent), table(schemas::toolbar()) {}

SiteStore::~SiteStore() { closeReporting(table); }

void SiteStore::open(const QString& path) {
    if (table.active()) return;
    // The buttons follow the file's order, so the address order comes only after them.
    if (openOrCreate(table, path)) emit reset();
    table.setIndexFieldNames(kAddressField);
}

int SiteStore::count() const { return table.recordCount(); }

QList<Site> SiteStore::sites() {
    QList<Site> all;
    for (table.first(); !table.eof(); table.next())
        all.append({table.field(URLName).toString(), table.field(URL).toString()});
    return all;
}

void SiteStore::addSite(const QString& name, const QString& address) {
    if (!table.active()) return;
    table.append();
    table.setField(URLName, name);
    table.setField(URL, address);
    table.setField(DateCreated, QDateTime::currentDateTime());
    table.post();
    emit siteAdded({name, address});
    table.saveToFile();
}

bool SiteStore::removeSite(const QString& address) {
    if (!table.locate(kAddressField, address)) return false;
    table.remove();
    emit siteRemoved(address);
    return true;
}

}  // namespace quillon::toolbar
