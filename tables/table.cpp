/*
 * Keeps one table file in memory as a RowSet, with a cursor over the visible rows and at most one
 * pending row. It also tracks the rowids inserted, updated and deleted since the file was last
 * loaded or saved. open() uses read-ahead contents when takeReadAhead has them, and otherwise
 * reads the file. Edits flow through append() or edit(), then setField() and post(), into
 * commitPending(), which records the rowid in the change sets. saveOwnFile() sends only those
 * changes when the path and a known generation match the last sync and writeChanges returns a new
 * generation; otherwise it rewrites the whole file. Every successful write is reported to one
 * process-wide hook.
 */
#include "tables/table.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <optional>
#include <set>

#include "tables/read_ahead.h"
#include "tables/record.h"
#include "tables/row_set.h"
#include "tables/table_file.h"

namespace quillon {

namespace {

// An empty path stays empty, so a table synced with no file keeps syncedPath empty. Other paths
// are made absolute and cleaned, so different spellings of one file compare equal in saveOwnFile
// and saveToFile.
QString absolutePath(const QString& path) {
    return path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// One hook serves the whole process and every Table. It stays empty until setWrittenHook is
// called; before that, tellWritten does nothing.
std::function<void(const QString&)>& writtenHook() {
    static std::function<void(const QString&)> hook;
    return hook;
}

void tellWritten(const QString& path) {
    if (writtenHook()) writtenHook()(path);
}

}  // namespace

// Holds all state of a Table. A rowid inserted and then deleted since the last sync ends up in
// none of inserted, updated or deleted.
struct Table::Impl {
    explicit Impl(TableSchema tableSchema) : schema(std::move(tableSchema)), rows(schema) {}

    // A row started by append() or edit() and not yet posted.
    struct Pending {
        // True for a row started by append(), false for one started by edit().
        bool isNew = false;
        Record* target = nullptr;  // the row being edited
        // One value per schema field, by position. On commit these values become the row's values.
        QVector<QVariant> values;
        // Set by setField outside the new-row handler. settle() posts the row only when this is
        // true.
        bool changed = false;
    };

    TableSchema schema;
    RowSet rows;
    QString fileName;
    bool active = false;

    QString indexNames;
    bool filtered = false;
    QVector<FilterCondition> conditions;
    QVector<RowSet::Test> tests;  // the conditions by field position, in field form

    // Index into rows.visible(). When no row is visible it is 0, which is why current() checks
    // rowCount first.
    int cursor = 0;
    bool atBof = true;
    bool atEof = true;
    std::optional<Pending> pending;
    // True while onNewRecord runs. Assignments made then leave Pending::changed false, so settle()
    // drops an untouched new row.
    bool inNewRecordHandler = false;
    // Highest AutoInc value handed out so far. append() pre-increments it, so after loading with 7
    // the next row gets 8. It is passed to every write and restored by adopt().
    qint64 lastAutoInc = 0;

    // Differences from the file the table is synced with (the one it loaded or last saved).
    bool changed = false;
    // Rowids added since the sync. Later edits to these rows stay here rather than going to
    // updated, since collectChanges sends their current values.
    std::set<qint64> inserted;
    std::set<qint64> updated;
    std::set<qint64> deleted;
    QString syncedPath;
    // Generation of the file at the last sync. Empty means the table is synced with no file, which
    // makes saveOwnFile write the whole file.
    std::optional<qint64> syncedGeneration;

    int rowCount() const { return int(rows.visible().size()); }
    Record* current() const { return rowCount() ? rows.visible()[cursor] : nullptr; }

    // Throws for a name the schema lacks. The lookup ignores case.
    int fieldPosition(const QString& name) const {
        const int pos = schema.indexOf(name);
        if (pos < 0) throw TableError(QStringLiteral("Field '%1' not found").arg(name));
        return pos;
    }

    void checkPosition(int pos) const {
        if (pos < 0 || pos >= schema.fields.size())
            throw TableError(QStringLiteral("Field index %1 out of range").arg(pos));
    }

    // Turns name/value pairs into tests by field position, converting each value to its field's
    // type. An unknown name throws before any caller state changes.
    QVector<RowSet::Test> toTests(const QStringList& fields, const QVariantList& values) const {
        QVector<RowSet::Test> result;
        for (int i = 0; i < fields.size(); ++i) {
            const int pos = fieldPosition(fields[i]);
            result.append({pos, toFieldValue(schema.fields[pos], values[i])});
        }
        return result;
    }

    // The tests are kept while filtering is off, so turning it back on reapplies them.
    void applyFilter() { rows.setTests(filtered ? tests : QVector<RowSet::Test>()); }

    void goFirst() {
        cursor = 0;
        atBof = true;
        atEof = rowCount() == 0;
    }

    // Makes `record` current when it is visible, else stays near the old place.
    void follow(const Record* record) {
        const int pos = rows.positionOf(record);
        cursor = pos >= 0 ? pos : std::clamp(cursor, 0, std::max(rowCount() - 1, 0));
        atBof = atEof = rowCount() == 0;
    }

    // The pending row is moved out and reset before RowSet is touched, so pending is already empty
    // whatever add or change does.
    void commitPending() {
        Pending row = std::move(*pending);
        pending.reset();
        Record* record = row.target;
        if (row.isNew) {
            record = rows.add(row.values);
            inserted.insert(record->rowid);
        } else {
            rows.change(record, row.values);
            // A row inserted since the sync stays only in inserted, since its insert already
            // carries the new values.
            if (!inserted.count(record->rowid)) updated.insert(record->rowid);
        }
        changed = true;
        follow(record);
    }

    // The position is taken before removal, so the cursor lands on the row that followed. Deleting
    // position 2 of 5 leaves the cursor at 2, on the old fourth row. Deleting the last of 3 clamps
    // the cursor to 1 and sets atEof.
    void deleteRecord(Record* record) {
        const int pos = rows.positionOf(record);
        const qint64 rowid = record->rowid;
        rows.remove(record);
        // A row inserted and deleted since the sync is simply forgotten. Any other row becomes a
        // deletion, and any recorded update of it is dropped.
        if (inserted.erase(rowid) == 0) {
            updated.erase(rowid);
            deleted.insert(rowid);
        }
        changed = true;
        const int count = rowCount();
        cursor = std::clamp(pos, 0, std::max(count - 1, 0));
        atBof = count == 0;
        atEof = count == 0 || pos >= count;
    }

    // Replaces the rows, drops the pending row and moves to the first row. The change sets are
    // left to the caller, which follows with markSynced or by setting changed.
    void adopt(tablefile::Contents contents) {
        lastAutoInc = contents.lastAutoInc;
        rows.reset(std::move(contents.rows), std::move(contents.order));
        pending.reset();
        goFirst();
        active = true;
    }

    // Makes the current rows the baseline that the next incremental save compares against.
    void markSynced(const QString& path, qint64 generation) {
        syncedPath = absolutePath(path);
        syncedGeneration = generation;
        changed = false;
        inserted.clear();
        updated.clear();
        deleted.clear();
    }

    // Inserted and updated rows are sent as their records. Deleted rows are sent only by rowid,
    // since their records are gone.
    tablefile::Changes collectChanges() const {
        tablefile::Changes result;
        for (qint64 rowid : inserted) result.inserted.push_back(rows.find(rowid));
        for (qint64 rowid : updated) result.updated.push_back(rows.find(rowid));
        result.deleted.assign(deleted.begin(), deleted.end());
        return result;
    }

    // Writes the table to its own file: only the changes when the file is still the one it
    // is synced with, else whole.
    void saveOwnFile() {
        if (fileName.isEmpty()) throw TableError(QStringLiteral("The table has no file name"));
        const QString path = absolutePath(fileName);
        // Goes incremental only when the path matches and a generation is known. If writeChanges
        // returns no generation, the code falls through to a whole write.
        if (syncedGeneration && path == syncedPath) {
            const auto generation = tablefile::writeChanges(schema, path, *syncedGeneration,
                                                            collectChanges(), lastAutoInc);
            if (generation) {
                markSynced(path, *generation);
                tellWritten(path);
                return;
            }
        }
        // Writes rows.stored(), not the visible rows, so a filter does not limit what reaches the
        // file.
        const qint64 generation = tablefile::writeWhole(schema, path, rows.stored(), lastAutoInc);
        // A table pointed at another file for a copy stays synced with its own file.
        if (syncedPath.isEmpty() || path == syncedPath) markSynced(path, generation);
        tellWritten(path);
    }

    // markSynced empties the path and the change sets. Dropping the generation afterwards means
    // the next saveOwnFile must write the whole file.
    void clear() {
        active = false;
        pending.reset();
        rows.reset({});
        markSynced({}, 0);
        syncedGeneration.reset();  // synced with no file
        goFirst();
    }
};

Table::Table(TableSchema schema) : d_(std::make_unique<Impl>(std::move(schema))) {}

Table::~Table() = default;

const TableSchema& Table::schema() const { return d_->schema; }

void Table::setFileName(const QString& path) { d_->fileName = path; }

QString Table::fileName() const { return d_->fileName; }

// clear() runs first, so adopt() starts unsynced and the first save writes the whole file.
void Table::createDataSet() {
    d_->clear();
    d_->adopt({});
}

void Table::open() {
    if (d_->active) return;
    if (d_->fileName.isEmpty()) throw TableError(QStringLiteral("The table has no file name"));
    // Reading happens before clear(), so a read that throws leaves the table closed as it was.
    std::optional<tablefile::Contents> readAhead =
        tablefile::takeReadAhead(d_->schema, d_->fileName);
    tablefile::Contents contents =
        readAhead ? std::move(*readAhead) : tablefile::read(d_->schema, d_->fileName);
    const std::optional<qint64> generation = contents.generation;
    d_->clear();
    d_->adopt(std::move(contents));
    // A file read without a generation leaves the table unsynced, so its first save writes the
    // whole file.
    if (generation) d_->markSynced(d_->fileName, *generation);
}

void Table::close() {
    if (!d_->active) return;
    d_->pending.reset();
    // The missing-file case lets a freshly created table produce its file even with no rows.
    // Without a file name nothing is written.
    const bool write =
        !d_->fileName.isEmpty() && (d_->changed || !QFileInfo(d_->fileName).isFile());
    // A failed write throws with the table still open: its rows wait for the next attempt.
    if (write) d_->saveOwnFile();
    d_->clear();
}

bool Table::active() const { return d_->active; }

Table::State Table::state() const {
    if (!d_->active) return State::Inactive;
    if (!d_->pending) return State::Browse;
    return d_->pending->isNew ? State::Insert : State::Edit;
}

void Table::first() {
    if (!d_->active) return;
    settle();
    d_->goFirst();
}

void Table::last() {
    if (!d_->active) return;
    settle();
    // Unlike next(), which sets atEof only when stepping past the last row, last() sets atEof at
    // once.
    d_->cursor = std::max(d_->rowCount() - 1, 0);
    d_->atEof = true;
    d_->atBof = d_->rowCount() == 0;
}

void Table::next() {
    if (!d_->active) return;
    settle();
    // On the last row the cursor stays where it is, and only atEof is raised.
    if (d_->cursor + 1 < d_->rowCount()) {
        ++d_->cursor;
        d_->atBof = false;
        d_->atEof = false;
    } else {
        d_->atEof = true;
    }
}

void Table::prior() {
    if (!d_->active) return;
    settle();
    if (d_->cursor > 0 && d_->rowCount() > 0) {
        --d_->cursor;
        d_->atBof = false;
        d_->atEof = false;
    } else {
        d_->atBof = true;
    }
}

bool Table::eof() const { return !d_->active || d_->atEof || d_->rowCount() == 0; }

bool Table::bof() const { return !d_->active || d_->atBof || d_->rowCount() == 0; }

int Table::recordCount() const { return d_->active ? d_->rowCount() : 0; }

bool Table::isEmpty() const { return recordCount() == 0; }

int Table::recNo() const {
    // A pending new row has no position among the visible rows yet.
    if (!d_->active || d_->rowCount() == 0 || (d_->pending && d_->pending->isNew)) return -1;
    return d_->cursor;
}

void Table::append() {
    if (!d_->active) return;
    settle();
    Impl::Pending row;
    row.isNew = true;
    // Non-AutoInc values start Null. The counter step is kept even if the row is later cancelled
    // or the handler throws.
    row.values.resize(d_->schema.fields.size());
    for (int pos = 0; pos < d_->schema.fields.size(); ++pos) {
        if (d_->schema.fields[pos].type == FieldType::AutoInc)
            row.values[pos] = qlonglong(++d_->lastAutoInc);
    }
    d_->pending = std::move(row);
    if (!onNewRecord) return;
    d_->inNewRecordHandler = true;
    // A throwing handler drops the new row before the exception is rethrown.
    try {
        onNewRecord(*this);
    } catch (...) {
        d_->inNewRecordHandler = false;
        d_->pending.reset();
        throw;
    }
    d_->inNewRecordHandler = false;
}

void Table::edit() {
    if (!d_->active || d_->pending) return;
    Record* record = d_->current();
    // With no current row, edit() starts a new row instead.
    if (!record) {
        append();
        return;
    }
    d_->pending =
        Impl::Pending{false, record, record->values.unpack(int(d_->schema.fields.size())), false};
}

void Table::post() {
    if (!d_->active || !d_->pending) return;
    // The handler may cancel the row, so it is committed only if it is still pending afterwards.
    if (onBeforePost) onBeforePost(*this);
    if (d_->pending) d_->commitPending();
}

// For an edit, the stored row is untouched, since the pending row holds its own unpacked values.
void Table::cancel() { d_->pending.reset(); }

void Table::remove() {
    if (!d_->active) return;
    // A new row not yet posted is only dropped.
    Record* record =
        !d_->pending ? d_->current() : (d_->pending->isNew ? nullptr : d_->pending->target);
    d_->pending.reset();
    if (record) d_->deleteRecord(record);
}

QVariant Table::field(int pos) const {
    d_->checkPosition(pos);
    if (!d_->active) return {};
    // A pending row is read from its own values, so reads see assignments not yet posted.
    if (d_->pending) return d_->pending->values[pos];
    const Record* record = d_->current();
    return record ? record->values.value(pos) : QVariant();
}

QVariant Table::field(const QString& name) const { return field(d_->fieldPosition(name)); }

bool Table::appendText(int pos, QString& to) const {
    d_->checkPosition(pos);
    const Record* record = d_->active && !d_->pending ? d_->current() : nullptr;
    // A posted row's cell is read directly. A pending row's value goes through field().
    return record ? record->values.cell(pos).appendText(to) : appendVariantText(field(pos), to);
}

void Table::setField(int pos, const QVariant& value) {
    d_->checkPosition(pos);
    if (!d_->active) return;
    if (!d_->pending) throw TableError(QStringLiteral("The table is not in edit or insert mode"));
    const FieldDef& def = d_->schema.fields[pos];
    if (def.type == FieldType::AutoInc)
        throw TableError(QStringLiteral("Field '%1' cannot be modified").arg(def.name));
    d_->pending->values[pos] = toFieldValue(def, value);
    if (!d_->inNewRecordHandler) d_->pending->changed = true;
}

void Table::setField(const QString& name, const QVariant& value) {
    setField(d_->fieldPosition(name), value);
}

bool Table::modified() const { return d_->active && d_->pending && d_->pending->changed; }

bool Table::hasUnsavedChanges() const { return d_->active && (d_->changed || modified()); }

bool Table::locate(const QStringList& fields, const QVariantList& values) {
    if (fields.size() != values.size())
        throw TableError(QStringLiteral("Locate needs one value for each field"));
    // The tests are built before the active check, so a bad field name throws even on a closed
    // table.
    const RowTests wanted(d_->schema, d_->toTests(fields, values));
    if (!d_->active) return false;
    settle();
    const auto& rows = d_->rows.visible();
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [&](const Record* record) { return wanted.passedBy(*record); });
    if (found == rows.end()) return false;
    // The cursor indexes the visible rows, so only a row that passes the filter can be located.
    d_->cursor = int(found - rows.begin());
    d_->atBof = d_->atEof = false;
    return true;
}

bool Table::locate(const QString& field, const QVariant& value) {
    return locate(QStringList{field}, QVariantList{value});
}

void Table::setFiltered(bool on) {
    if (d_->filtered == on) return;
    // A pending row is settled under the old filter before visibility changes.
    if (d_->active) settle();
    d_->filtered = on;
    d_->applyFilter();
    d_->goFirst();
}

bool Table::filtered() const { return d_->filtered; }

void Table::setFilter(const QVector<FilterCondition>& conditions) {
    QStringList fields;
    QVariantList values;
    for (const FilterCondition& condition : conditions) {
        fields << condition.field;
        values << condition.value;
    }
    // Built before anything is replaced, so an unknown field throws with the old filter intact.
    QVector<RowSet::Test> tests = d_->toTests(fields, values);
    if (d_->active) settle();
    d_->conditions = conditions;
    d_->tests = std::move(tests);
    d_->applyFilter();
    d_->goFirst();
}

QVector<FilterCondition> Table::filter() const { return d_->conditions; }

void Table::setIndexFieldNames(const QString& names) {
    QVector<int> keyFields = keyFieldPositions(d_->schema, names);
    if (d_->active) settle();
    d_->indexNames = names;
    // The current row is remembered before the reorder and followed to its new position.
    const Record* kept = d_->current();
    d_->rows.setKeyFields(std::move(keyFields));
    if (kept) d_->follow(kept);
}

QString Table::indexFieldNames() const { return d_->indexNames; }

void Table::saveToFile() {
    if (!d_->active) return;
    settle();
    d_->saveOwnFile();
}

void Table::setWrittenHook(std::function<void(const QString& path)> hook) {
    writtenHook() = std::move(hook);
}

void Table::saveToFile(const QString& otherPath) {
    if (!d_->active) return;
    // Another spelling of the table's own file goes through the incremental path.
    if (absolutePath(otherPath) == absolutePath(d_->fileName)) {
        saveToFile();
        return;
    }
    settle();
    // Sync state is left alone, so the table stays synced with its own file.
    tablefile::writeWhole(d_->schema, otherPath, d_->rows.stored(), d_->lastAutoInc);
    tellWritten(absolutePath(otherPath));
}

void Table::loadFromFile(const QString& path) {
    // Read before close(), so a failing read changes nothing.
    tablefile::Contents contents = tablefile::read(d_->schema, path);
    close();
    d_->adopt(std::move(contents));
    // The rows are not those of the table's own file: the next save writes it whole.
    d_->changed = true;
}

void Table::settle() {
    // With no pending row there is nothing to settle.
    if (!d_->pending) return;
    if (d_->pending->changed)
        post();
    else
        d_->pending.reset();
}

}  // namespace quillon
