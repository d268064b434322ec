#include "mail/contact_store.h"

#include "tables/opener.h"
#include "tables/schemas.h"

namespace quillon::mail {

using State = Table::State;

ContactStore::ContactStore(std::function<QString()> tablePath, QObject* parent)
    : QObject(parent), pathOfTable(std::move(tablePath)), contacts(schemas::emailAddr()) {}

ContactStore::~ContactStore() { closeReporting(contacts); }

void ContactStore::open() {
    openOrCreate(contacts, pathOfTable());
    if (contacts.active()) {
        contacts.setIndexFieldNames(QStringLiteral("EMailName"));
        if (contacts.isEmpty()) {
            contacts.append();
        } else {
            contacts.first();
            contacts.edit();
        }
    }
    emit changed();
}

void ContactStore::close() {
    closeReporting(contacts);
    emit changed();
}

void ContactStore::changeContact(Field field, const QString& text) {
    if (!contacts.active()) return;
    if (contacts.state() == State::Browse) {
        if (contacts.isEmpty())
            contacts.append();
        else
            contacts.edit();
    }
    contacts.setField(field, text);
    emit changed();
}

void ContactStore::startContact() {
    if (!contacts.active()) return;
    contacts.append();
    emit changed();
}

void ContactStore::saveContact() {
    if (!contacts.active()) return;
    const State state = contacts.state();
    if (state == State::Edit || state == State::Insert) contacts.post();
    emit changed();
}

void ContactStore::deleteContact() {
    if (!contacts.active()) return;
    const State state = contacts.state();
    if (state == State::Insert)
        contacts.cancel();
    else if (state == State::Edit || (state == State::Browse && !contacts.isEmpty()))
        contacts.remove();
    emit changed();
}

bool ContactStore::goToContact(const QVariant& id) {
    if (!contacts.active()) return false;
    const bool found = contacts.locate(QStringLiteral("ID"), id);
    emit changed();
    return found;
}

}  // namespace quillon::mail
