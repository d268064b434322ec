#include "collections/list_store.h"

#include <QFileInfo>
#include <QMetaObject>

#include "collections/list_fields.h"
#include "tables/opener.h"
#include "tables/schemas.h"

namespace quillon {

using namespace lists;
using State = Table::State;

ListStore::ListStore(std::function<QString(const QString&)> pathInFolder, QObject* parent)
    : QObject(parent),
      pathOf(std::move(pathInFolder)),
      definitions(schemas::listDefs()),
      entryRows(schemas::listDtl()) {
    definitions.onNewRecord = [this](Table& table) {
        const QDateTime now = QDateTime::currentDateTime();
        table.setField(DefListName, "New List");
        table.setField(DefListDesc, "New List Description");
        table.setField(DefIconPath, QString(""));
        table.setField(DefDateCreated, now);
        emit listStarted(now);
    };
    entryRows.setFiltered(true);
}

namespace {

// Loads an existing file; a table left closed is opened the usual way later, which reports why.
void readQuietly(Table& table, const QString& path) {
    if (!QFileInfo::exists(path)) return;
    table.setFileName(path);
    try {
        table.open();
        table.setIndexFieldNames("ListName");
    } catch (const std::exception&) {
    }
}

}  // namespace

ListStore::~ListStore() {
    if (reading.valid()) reading.wait();
    closeReporting(definitions);
    closeReporting(entryRows);
}

void ListStore::openDefinitions() {
    const QString path = pathOf("ListDefs.cds");
    // An open table is kept as it is: creating it again would drop its rows.
    if (definitions.active())
        definitions.setFileName(path);
    else
        openOrCreate(definitions, path);
    definitions.setIndexFieldNames("ListName");
}

void ListStore::openEntries() {
    const QString path = pathOf("ListDtl.cds");
    if (entryRows.active())
        entryRows.setFileName(path);
    else
        openOrCreate(entryRows, path);
    entryRows.setIndexFieldNames("ListName");
}

void ListStore::openOnce() {
    settle();
    if (openedOnce) return;
    openedOnce = true;
    openDefinitions();
    openEntries();
    emit opened();
    emit listsChanged();
}

void ListStore::openOnWorker() {
    if (openedOnce) return;
    openedOnce = true;
    reading = std::async(std::launch::async, [this, definitionsPath = pathOf("ListDefs.cds"),
                                              entriesPath = pathOf("ListDtl.cds")] {
        readQuietly(definitions, definitionsPath);
        readQuietly(entryRows, entriesPath);
        if (entryRows.active()) groupedAhead = groupByList(readAddressRows(entryRows));
        QMetaObject::invokeMethod(
            this, [this] { guarded([this] { settle(); }); }, Qt::QueuedConnection);
    });
}

void ListStore::settle() {
    if (!reading.valid()) return;
    reading.get();
    if (!definitions.active()) openDefinitions();
    if (!entryRows.active()) openEntries();
    emit opened();
    emit listsChanged();
    groupedAhead.reset();
}

void ListStore::reopenDefinitions() {
    settle();
    if (!openedOnce) return openOnce();
    openDefinitions();
    emit opened();
    emit listsChanged();
}

void ListStore::reopenEntries() {
    settle();
    groupedAhead.reset();
    if (!openedOnce) return openOnce();
    openEntries();
    emit entriesChanged();
}

QVector<ListStore::ListDefinition> ListStore::lists() {
    settle();
    QVector<ListDefinition> result;
    for (definitions.first(); !definitions.eof(); definitions.next())
        result.append({definitions.field(DefID), definitions.field(DefListName).toString(),
                       definitions.field(DefListDesc), definitions.field(DefIconPath),
                       definitions.field(DefDateCreated)});
    return result;
}

QStringList ListStore::listNames() {
    settle();
    QStringList names;
    for (definitions.first(); !definitions.eof(); definitions.next())
        names << definitions.field(DefListName).toString();
    return names;
}

QVector<AddressRow> ListStore::entries() {
    settle();
    return readAddressRows(entryRows);
}

AddressesByList ListStore::entriesByList() {
    settle();
    if (groupedAhead) return *groupedAhead;
    return groupByList(entries());
}

bool ListStore::hasEntries(const QString& listName) {
    settle();
    return hasAddresses(entryRows, listName);
}

std::optional<QStringList> ListStore::addressesOf(const QString& listName) {
    settle();
    for (definitions.first(); !definitions.eof(); definitions.next()) {
        if (!sameListName(definitions.field(DefListName), listName)) continue;
        const QString key = listKey(definitions.field(DefListName).toString());
        QStringList addresses;
        for (const AddressRow& row : groupByList(entries()).value(key))
            addresses << row.url.toString();
        return addresses;
    }
    return std::nullopt;
}

void ListStore::addEntry(const QString& listName, const QString& address) {
    settle();
    groupedAhead.reset();
    if (!entryRows.active()) return;
    entryRows.append();
    entryRows.setField(DtlListName, listName);
    entryRows.setField(DtlURL, address);
    entryRows.setField(DtlDateCreated, QDateTime::currentDateTime());
    entryRows.post();
    emit entriesChanged();
}

bool ListStore::removeEntry(const QVariant& id, const QVariant& listName, const QString& address) {
    settle();
    groupedAhead.reset();
    if (!entryRows.active()) return false;
    entryRows.setFilter({});
    if (!entryRows.locate({"ID", "ListName", "URL"}, {id, listName, address})) return false;
    entryRows.remove();
    emit entryRemoved(id);
    return true;
}

void ListStore::saveList(const QString& name, const QString& description, const QString& iconPath) {
    settle();
    if (!definitions.active()) return;
    // The texts are written below, so a pending row is dropped rather than posted: posting it
    // could leave a second row of a list stored under the same name.
    const bool editing = definitions.state() == State::Edit;
    const QVariant editedRow = definitions.field(DefID);
    if (definitions.state() != State::Browse) definitions.cancel();
    if (definitions.locate("ListName", name.trimmed()) || definitions.locate("ListName", name) ||
        (editing && definitions.locate("ID", editedRow)))
        definitions.edit();
    else
        definitions.append();
    definitions.setField(DefListName, name);
    definitions.setField(DefListDesc, description);
    definitions.setField(DefIconPath, iconPath);
    definitions.post();
    definitions.saveToFile();
    emit listsChanged();
}

transfer::ListMergeResult ListStore::mergeReceived(const QList<transfer::ListRow>& received,
                                                   const QDateTime& now) {
    settle();
    groupedAhead.reset();
    const transfer::ListMergeResult result =
        transfer::mergeLists(definitions, entryRows, received, now);
    if (result.listsChanged || result.entriesChanged) emit listsChanged();
    return result;
}

QList<transfer::ListRow> ListStore::entriesOfLists(const QStringList& names) {
    settle();
    return transfer::entriesOfLists(definitions, entryRows, names);
}

}  // namespace quillon
