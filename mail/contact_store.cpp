/*
 * Owns the contacts table and gives the address book one step per user action, each ending in
 * changed so the window can repaint. open opens or creates the table at the path asked for on each
 * call, orders it by EMailName and leaves it ready for typing: a new row on an empty table, else
 * the first row in Edit. Each editing step returns at once on a table that is not active.
 */
#include "mail/contact_store.h"

#include "tables/opener.h"
#include "tables/schemas.h"

namespace quillon::mail {

using State = Table::State;

ContactStore::ContactStore(std::function<QString()> tablePath, QObject* parent)
    : QObject(parent), pathOfTable_(std::move(tablePath)), contacts_(schemas::emailAddr()) {}

ContactStore::~ContactStore() { closeReporting(contacts_); }

void ContactStore::open() {
    openOrCreate(contacts_, pathOfTable_());
    if (contacts_.active()) {
        contacts_.setIndexFieldNames(QStringLiteral("EMailName"));
        if (contacts_.isEmpty()) {
            contacts_.append();
        } else {
            contacts_.first();
            contacts_.edit();
        }
    }
    emit changed();
}

void ContactStore::close() {
    closeReporting(contacts_);
    emit changed();
}

void ContactStore::changeContact(Field field, const QString& text) {
    if (!contacts_.active()) return;
    // Only a browsed row must start editing first; an empty table has none, so a new row is
    // appended.
    if (contacts_.state() == State::Browse) {
        if (contacts_.isEmpty())
            contacts_.append();
        else
            contacts_.edit();
    }
    contacts_.setField(field, text);
    emit changed();
}

void ContactStore::startContact() {
    if (!contacts_.active()) return;
    contacts_.append();
    emit changed();
}

void ContactStore::saveContact() {
    if (!contacts_.active()) return;
    const State state = contacts_.state();
    if (state == State::Edit || state == State::Insert) contacts_.post();
    emit changed();
}

void ContactStore::deleteContact() {
    if (!contacts_.active()) return;
    const State state = contacts_.state();
    if (state == State::Insert)
        contacts_.cancel();
    else if (state == State::Edit || (state == State::Browse && !contacts_.isEmpty()))
        contacts_.remove();
    emit changed();
}

bool ContactStore::goToContact(const QVariant& id) {
    if (!contacts_.active()) return false;
    // changed is emitted whether or not the ID was found, so the window repaints in both cases.
    const bool found = contacts_.locate(QStringLiteral("ID"), id);
    emit changed();
    return found;
}

}  // namespace quillon::mail
