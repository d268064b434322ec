#include "passwords/password_store.h"

#include <QDateTime>

#include "passwords/password_fields.h"
#include "passwords/scrambling.h"
#include "tables/opener.h"
#include "tables/schemas.h"

namespace quillon {

using namespace passwordfields;
using State = Table::State;

PasswordStore::PasswordStore(std::function<QString()> tablePath, std::function<Page()> currentPage,
                             QObject* parent)
    : QObject(parent),
      pathOfTable(std::move(tablePath)),
      pageOfNewSites(std::move(currentPage)),
      sites(schemas::passwords()) {
    sites.onNewRecord = [this](Table& table) { startSite(table); };
}

PasswordStore::~PasswordStore() { closeReporting(sites); }

void PasswordStore::open() {
    openOrCreate(sites, pathOfTable());
    if (sites.active()) sites.setIndexFieldNames(QStringLiteral("URL"));
    emit opened();
}

void PasswordStore::startOnFirstSite() {
    if (!sites.active()) return;
    if (sites.isEmpty()) {
        // Set again after the new-row step, the fields make the start row one that a move
        // stores.
        sites.append();
        const Page page = pageOfNewSites();
        sites.setField(URLName, page.name);
        sites.setField(URL, page.address);
        sites.setField(UserID, QString());
        sites.setField(Password, QString());
    } else {
        // Setting the key order kept the row first in the file current.
        sites.first();
        sites.edit();
    }
}

void PasswordStore::savePassword(const QString& name, const QString& address, const QString& userId,
                                 const QString& plainPassword) {
    // After an earlier save the row is no longer being edited: edit it again (or start a new
    // row on an empty table) rather than fail.
    if (sites.state() == State::Browse) sites.edit();
    sites.setField(URLName, name);
    sites.setField(URL, address);
    sites.setField(UserID, userId);
    sites.setField(Password, scrambleWholePassword(plainPassword));
    sites.post();
    sites.saveToFile();
}

QString PasswordStore::currentPassword() const {
    return unscrambleWholePassword(sites.field(Password).toString());
}

void PasswordStore::startSite(Table& table) {
    const Page page = pageOfNewSites();
    const QDateTime now = QDateTime::currentDateTime();
    table.setField(URLName, page.name);
    table.setField(URL, page.address);
    table.setField(UserID, QString());
    table.setField(Password, QString());
    table.setField(DateCreated, now);
    emit siteStarted(now);
}

}  // namespace quillon
