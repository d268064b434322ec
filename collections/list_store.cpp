/*
 * Holds the two list tables behind one QObject shared by the list editor, the runner and the
 * transfer code. openOnce() opens the tables directly, and openOnWorker() reads them on a
 * std::async worker. Every operation calls settle() first; settle() waits for a worker's read,
 * takes it over and emits opened() and listsChanged(). groupedAhead_ keeps the worker's grouping
 * of entries until something may change the entries, and is reset there. saveList writes its file
 * at once; other changes stay posted until the destructor closes the tables.
 */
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
      pathOf_(std::move(pathInFolder)),
      definitions_(schemas::listDefs()),
      entryRows_(schemas::listDtl()) {
    // These defaults fill every new definition row, including saveList's appends; saveList then
    // replaces the name, description and icon but keeps the date.
    definitions_.onNewRecord = [this](Table& table) {
        const QDateTime now = QDateTime::currentDateTime();
        table.setField(DefListName, "New List");
        table.setField(DefListDesc, "New List Description");
        table.setField(DefIconPath, QString(""));
        table.setField(DefDateCreated, now);
        emit listStarted(now);
    };
    // The entries table is filtered, so each reader clears the filter itself before walking every
    // row.
    entryRows_.setFiltered(true);
}

namespace {

// Loads an existing file; a table left closed is opened the usual way later, which reports why.
void readQuietly(Table& table, const QString& path) {
    // A missing file leaves the table closed, and settle() then opens it through openOrCreate.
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
    // Waiting for the worker first keeps it from touching the tables while they are closed.
    if (reading_.valid()) reading_.wait();
    closeReporting(definitions_);
    closeReporting(entryRows_);
}

void ListStore::openDefinitions() {
    const QString path = pathOf_("ListDefs.cds");
    // An open table is kept as it is: creating it again would drop its rows.
    if (definitions_.active())
        definitions_.setFileName(path);
    else
        openOrCreate(definitions_, path);
    definitions_.setIndexFieldNames("ListName");
}

void ListStore::openEntries() {
    const QString path = pathOf_("ListDtl.cds");
    if (entryRows_.active())
        entryRows_.setFileName(path);
    else
        openOrCreate(entryRows_, path);
    entryRows_.setIndexFieldNames("ListName");
}

void ListStore::openOnce() {
    settle();
    if (openedOnce_) return;
    // The flag is set before the tables are opened, so they are read at most once, even when
    // opening throws.
    openedOnce_ = true;
    openDefinitions();
    openEntries();
    emit opened();
    emit listsChanged();
}

void ListStore::openOnWorker() {
    if (openedOnce_) return;
    openedOnce_ = true;
    // The paths are worked out on this thread and captured by value, so pathOf_ is never called on
    // the worker.
    reading_ = std::async(std::launch::async, [this, definitionsPath = pathOf_("ListDefs.cds"),
                                               entriesPath = pathOf_("ListDtl.cds")] {
        readQuietly(definitions_, definitionsPath);
        readQuietly(entryRows_, entriesPath);
        if (entryRows_.active()) groupedAhead_ = groupByList(readAddressRows(entryRows_));
        // The queued call settles on the store's thread without waiting for the next use; if some
        // use has already settled, reading_ is no longer valid and the call returns at once.
        QMetaObject::invokeMethod(
            this, [this] { guarded([this] { settle(); }); }, Qt::QueuedConnection);
    });
}

void ListStore::settle() {
    if (!reading_.valid()) return;
    // get() waits for the worker and leaves reading_ invalid, so every later settle() returns at
    // once.
    reading_.get();
    if (!definitions_.active()) openDefinitions();
    if (!entryRows_.active()) openEntries();
    emit opened();
    emit listsChanged();
    // The cache is dropped only after the signals, so listeners that call entriesByList() during
    // listsChanged() get the worker's grouping.
    groupedAhead_.reset();
}

void ListStore::reopenDefinitions() {
    settle();
    if (!openedOnce_) return openOnce();
    openDefinitions();
    emit opened();
    emit listsChanged();
}

void ListStore::reopenEntries() {
    settle();
    // Dropped first, so the old grouping cannot hide the rows read again.
    groupedAhead_.reset();
    if (!openedOnce_) return openOnce();
    openEntries();
    emit entriesChanged();
}

QVector<ListStore::ListDefinition> ListStore::lists() {
    settle();
    QVector<ListDefinition> result;
    // Walking to eof leaves the cursor past the last row, which settles a row the editor started.
    for (definitions_.first(); !definitions_.eof(); definitions_.next())
        result.append({definitions_.field(DefID), definitions_.field(DefListName).toString(),
                       definitions_.field(DefListDesc), definitions_.field(DefIconPath),
                       definitions_.field(DefDateCreated)});
    return result;
}

QStringList ListStore::listNames() {
    settle();
    QStringList names;
    for (definitions_.first(); !definitions_.eof(); definitions_.next())
        names << definitions_.field(DefListName).toString();
    return names;
}

QVector<AddressRow> ListStore::entries() {
    settle();
    return readAddressRows(entryRows_);
}

AddressesByList ListStore::entriesByList() {
    settle();
    if (groupedAhead_) return *groupedAhead_;
    return groupByList(entries());
}

bool ListStore::hasEntries(const QString& listName) {
    settle();
    return hasAddresses(entryRows_, listName);
}

std::optional<QStringList> ListStore::addressesOf(const QString& listName) {
    settle();
    for (definitions_.first(); !definitions_.eof(); definitions_.next()) {
        // The first matching definition wins. The key comes from the stored name, so a stored "
        // News " asked for as "News" gives the key "News", the key groupByList uses.
        if (!sameListName(definitions_.field(DefListName), listName)) continue;
        const QString key = listKey(definitions_.field(DefListName).toString());
        QStringList addresses;
        for (const AddressRow& row : groupByList(entries()).value(key))
            addresses << row.url.toString();
        return addresses;
    }
    return std::nullopt;
}

void ListStore::addEntry(const QString& listName, const QString& address) {
    settle();
    groupedAhead_.reset();
    // With the entries closed, nothing is added and no signal is emitted.
    if (!entryRows_.active()) return;
    entryRows_.append();
    entryRows_.setField(DtlListName, listName);
    entryRows_.setField(DtlURL, address);
    entryRows_.setField(DtlDateCreated, QDateTime::currentDateTime());
    entryRows_.post();
    emit entriesChanged();
}

bool ListStore::removeEntry(const QVariant& id, const QVariant& listName, const QString& address) {
    settle();
    groupedAhead_.reset();
    if (!entryRows_.active()) return false;
    entryRows_.setFilter({});
    // Matching all three fields means a row that changed after the view was built is left alone,
    // and false is returned.
    if (!entryRows_.locate({"ID", "ListName", "URL"}, {id, listName, address})) return false;
    entryRows_.remove();
    emit entryRemoved(id);
    return true;
}

void ListStore::saveList(const QString& name, const QString& description, const QString& iconPath) {
    settle();
    if (!definitions_.active()) return;
    // The texts are written below, so a pending row is dropped rather than posted: posting it
    // could leave a second row of a list stored under the same name.
    const bool editing = definitions_.state() == State::Edit;
    const QVariant editedRow = definitions_.field(DefID);
    if (definitions_.state() != State::Browse) definitions_.cancel();
    // The lookup order is the trimmed name, then the name as typed, then the edited row by ID.
    // Typing "News " while "News" is stored edits that row, and it then holds "News " as typed.
    if (definitions_.locate("ListName", name.trimmed()) || definitions_.locate("ListName", name) ||
        (editing && definitions_.locate("ID", editedRow)))
        definitions_.edit();
    else
        definitions_.append();
    definitions_.setField(DefListName, name);
    definitions_.setField(DefListDesc, description);
    definitions_.setField(DefIconPath, iconPath);
    definitions_.post();
    definitions_.saveToFile();
    emit listsChanged();
}

void ListStore::deleteCurrentList() {
    settle();
    // Same guard as the editor's: an empty table in Browse has no current row to remove.
    const bool noRow = definitions_.state() == State::Browse && definitions_.isEmpty();
    if (!definitions_.active() || noRow) return;
    definitions_.remove();
    emit listsChanged();
}

transfer::ListMergeResult ListStore::mergeReceived(const QList<transfer::ListRow>& received,
                                                   const QDateTime& now) {
    settle();
    groupedAhead_.reset();
    const transfer::ListMergeResult result =
        transfer::mergeLists(definitions_, entryRows_, received, now);
    // listsChanged() is emitted only when the merge changed something.
    if (result.listsChanged || result.entriesChanged) emit listsChanged();
    return result;
}

QList<transfer::ListRow> ListStore::entriesOfLists(const QStringList& names) {
    settle();
    return transfer::entriesOfLists(definitions_, entryRows_, names);
}

}  // namespace quillon
