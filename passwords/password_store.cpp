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
      pathOfTable_(std::move(tablePath)),
      pageOfNewSites_(std::move(currentPage)),
      sites_(schemas::passwords()) {
    sites_.onNewRecord = [this](Table& table) { startSite(table); };
}

PasswordStore::~PasswordStore() { closeReporting(sites_); }

void PasswordStore::open() {
    openOrCreate(sites_, pathOfTable_());
    if (sites_.active()) sites_.setIndexFieldNames(QStringLiteral("URL"));
    emit opened();
}

void PasswordStore::startOnFirstSite() {
    if (!sites_.active()) return;
    if (sites_.isEmpty()) {
        // Set again after the new-row step, the fields make the start row one that a move
        // stores.
        sites_.append();
        const Page page = pageOfNewSites_();
        sites_.setField(URLName, page.name);
        sites_.setField(URL, page.address);
        sites_.setField(UserID, QString());
        sites_.setField(Password, QString());
    } else {
        // Setting the key order kept the row first in the file current.
        sites_.first();
        sites_.edit();
    }
}

void PasswordStore::savePassword(const QString& name, const QString& address, const QString& userId,
                                 const QString& plainPassword) {
    // After an earlier save the row is no longer being edited: edit it again (or start a new
    // row on an empty table) rather than fail.
    if (sites_.state() == State::Browse) sites_.edit();
    sites_.setField(URLName, name);
    sites_.setField(URL, address);
    sites_.setField(UserID, userId);
    sites_.setField(Password, scrambleWholePassword(plainPassword));
    sites_.post();
    sites_.saveToFile();
}

QString PasswordStore::currentPassword() const {
    return unscrambleWholePassword(sites_.field(Password).toString());
}

void PasswordStore::startSite(Table& table) {
    const Page page = pageOfNewSites_();
    const QDateTime now = QDateTime::currentDateTime();
    table.setField(URLName, page.name);
    table.setField(URL, page.address);
    table.setField(UserID, QString());
    table.setField(Password, QString());
    table.setField(DateCreated, now);
    emit siteStarted(now);
}

}  // namespace quillon
