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

QString absolutePath(const QString& path) {
    return path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

std::function<void(const QString&)>& writtenHook() {
    static std::function<void(const QString&)> hook;
    return hook;
}

void tellWritten(const QString& path) {
    if (writtenHook()) writtenHook()(path);
}

}  // namespace

struct Table::Impl {
    explicit Impl(TableSchema tableSchema) : schema(std::move(tableSchema)), rows(schema) {}

    // A row started by append() or edit() and not yet posted.
    struct Pending {
        bool isNew = false;
        Record* target = nullptr;  // the row being edited
        QVector<QVariant> values;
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

    int cursor = 0;
    bool atBof = true;
    bool atEof = true;
    std::optional<Pending> pending;
    bool inNewRecordHandler = false;
    qint64 lastAutoInc = 0;

    // Differences from the file the table is synced with (the one it loaded or last saved).
    bool changed = false;
    std::set<qint64> inserted;
    std::set<qint64> updated;
    std::set<qint64> deleted;
    QString syncedPath;
    std::optional<qint64> syncedGeneration;

    int rowCount() const { return int(rows.visible().size()); }
    Record* current() const { return rowCount() ? rows.visible()[cursor] : nullptr; }

    int fieldPosition(const QString& name) const {
        const int pos = schema.indexOf(name);
        if (pos < 0) throw TableError(QStringLiteral("Field '%1' not found").arg(name));
        return pos;
    }

    void checkPosition(int pos) const {
        if (pos < 0 || pos >= schema.fields.size())
            throw TableError(QStringLiteral("Field index %1 out of range").arg(pos));
    }

    QVector<RowSet::Test> toTests(const QStringList& fields, const QVariantList& values) const {
        QVector<RowSet::Test> result;
        for (int i = 0; i < fields.size(); ++i) {
            const int pos = fieldPosition(fields[i]);
            result.append({pos, toFieldValue(schema.fields[pos], values[i])});
        }
        return result;
    }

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

    void commitPending() {
        Pending row = std::move(*pending);
        pending.reset();
        Record* record = row.target;
        if (row.isNew) {
            record = rows.add(row.values);
            inserted.insert(record->rowid);
        } else {
            rows.change(record, row.values);
            if (!inserted.count(record->rowid)) updated.insert(record->rowid);
        }
        changed = true;
        follow(record);
    }

    void deleteRecord(Record* record) {
        const int pos = rows.positionOf(record);
        const qint64 rowid = record->rowid;
        rows.remove(record);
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

    void adopt(tablefile::Contents contents) {
        lastAutoInc = contents.lastAutoInc;
        rows.reset(std::move(contents.rows), std::move(contents.order));
        pending.reset();
        goFirst();
        active = true;
    }

    void markSynced(const QString& path, qint64 generation) {
        syncedPath = absolutePath(path);
        syncedGeneration = generation;
        changed = false;
        inserted.clear();
        updated.clear();
        deleted.clear();
    }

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
        if (syncedGeneration && path == syncedPath) {
            const auto generation = tablefile::writeChanges(schema, path, *syncedGeneration,
                                                            collectChanges(), lastAutoInc);
            if (generation) {
                markSynced(path, *generation);
                tellWritten(path);
                return;
            }
        }
        const qint64 generation = tablefile::writeWhole(schema, path, rows.stored(), lastAutoInc);
        // A table pointed at another file for a copy stays synced with its own file.
        if (syncedPath.isEmpty() || path == syncedPath) markSynced(path, generation);
        tellWritten(path);
    }

    void clear() {
        active = false;
        pending.reset();
        rows.reset({});
        changed = false;
        syncedPath.clear();
        syncedGeneration.reset();
        inserted.clear();
        updated.clear();
        deleted.clear();
        goFirst();
    }
};

Table::Table(TableSchema schema) : d(std::make_unique<Impl>(std::move(schema))) {}

Table::~Table() = default;

const TableSchema& Table::schema() const { return d->schema; }

void Table::setFileName(const QString& path) { d->fileName = path; }

QString Table::fileName() const { return d->fileName; }

void Table::createDataSet() {
    d->clear();
    d->adopt({});
}

void Table::open() {
    if (d->active) return;
    if (d->fileName.isEmpty()) throw TableError(QStringLiteral("The table has no file name"));
    std::optional<tablefile::Contents> readAhead = tablefile::takeReadAhead(d->schema, d->fileName);
    tablefile::Contents contents =
        readAhead ? std::move(*readAhead) : tablefile::read(d->schema, d->fileName);
    const std::optional<qint64> generation = contents.generation;
    d->clear();
    d->adopt(std::move(contents));
    if (generation) d->markSynced(d->fileName, *generation);
}

void Table::close() {
    if (!d->active) return;
    d->pending.reset();
    const bool write = !d->fileName.isEmpty() && (d->changed || !QFileInfo(d->fileName).isFile());
    // A failed write throws with the table still open: its rows wait for the next attempt.
    if (write) d->saveOwnFile();
    d->clear();
}

bool Table::active() const { return d->active; }

Table::State Table::state() const {
    if (!d->active) return State::Inactive;
    if (!d->pending) return State::Browse;
    return d->pending->isNew ? State::Insert : State::Edit;
}

void Table::first() {
    if (!d->active) return;
    settle();
    d->goFirst();
}

void Table::last() {
    if (!d->active) return;
    settle();
    d->cursor = std::max(d->rowCount() - 1, 0);
    d->atEof = true;
    d->atBof = d->rowCount() == 0;
}

void Table::next() {
    if (!d->active) return;
    settle();
    if (d->cursor + 1 < d->rowCount()) {
        ++d->cursor;
        d->atBof = false;
        d->atEof = false;
    } else {
        d->atEof = true;
    }
}

void Table::prior() {
    if (!d->active) return;
    settle();
    if (d->cursor > 0 && d->rowCount() > 0) {
        --d->cursor;
        d->atBof = false;
        d->atEof = false;
    } else {
        d->atBof = true;
    }
}

bool Table::eof() const { return !d->active || d->atEof || d->rowCount() == 0; }

bool Table::bof() const { return !d->active || d->atBof || d->rowCount() == 0; }

int Table::recordCount() const { return d->active ? d->rowCount() : 0; }

bool Table::isEmpty() const { return recordCount() == 0; }

int Table::recNo() const {
    if (!d->active || d->rowCount() == 0 || (d->pending && d->pending->isNew)) return -1;
    return d->cursor;
}

void Table::append() {
    if (!d->active) return;
    settle();
    Impl::Pending row;
    row.isNew = true;
    row.values.resize(d->schema.fields.size());
    for (int pos = 0; pos < d->schema.fields.size(); ++pos) {
        if (d->schema.fields[pos].type == FieldType::AutoInc)
            row.values[pos] = qlonglong(++d->lastAutoInc);
    }
    d->pending = std::move(row);
    if (!onNewRecord) return;
    d->inNewRecordHandler = true;
    try {
        onNewRecord(*this);
    } catch (...) {
        d->inNewRecordHandler = false;
        d->pending.reset();
        throw;
    }
    d->inNewRecordHandler = false;
}

void Table::edit() {
    if (!d->active || d->pending) return;
    Record* record = d->current();
    if (!record) {
        append();
        return;
    }
    d->pending =
        Impl::Pending{false, record, record->values.unpack(int(d->schema.fields.size())), false};
}

void Table::post() {
    if (!d->active || !d->pending) return;
    if (onBeforePost) onBeforePost(*this);
    if (d->pending) d->commitPending();
}

void Table::cancel() { d->pending.reset(); }

void Table::remove() {
    if (!d->active) return;
    if (d->pending && d->pending->isNew) {
        d->pending.reset();
        return;
    }
    Record* record = d->pending ? d->pending->target : d->current();
    d->pending.reset();
    if (record) d->deleteRecord(record);
}

QVariant Table::field(int pos) const {
    d->checkPosition(pos);
    if (!d->active) return {};
    if (d->pending) return d->pending->values[pos];
    const Record* record = d->current();
    return record ? record->values.value(pos) : QVariant();
}

QVariant Table::field(const QString& name) const { return field(d->fieldPosition(name)); }

void Table::setField(int pos, const QVariant& value) {
    d->checkPosition(pos);
    if (!d->active) return;
    if (!d->pending) throw TableError(QStringLiteral("The table is not in edit or insert mode"));
    const FieldDef& def = d->schema.fields[pos];
    if (def.type == FieldType::AutoInc)
        throw TableError(QStringLiteral("Field '%1' cannot be modified").arg(def.name));
    d->pending->values[pos] = toFieldValue(def, value);
    if (!d->inNewRecordHandler) d->pending->changed = true;
}

void Table::setField(const QString& name, const QVariant& value) {
    setField(d->fieldPosition(name), value);
}

bool Table::modified() const { return d->active && d->pending && d->pending->changed; }

bool Table::hasUnsavedChanges() const { return d->active && (d->changed || modified()); }

bool Table::locate(const QStringList& fields, const QVariantList& values) {
    if (fields.size() != values.size())
        throw TableError(QStringLiteral("Locate needs one value for each field"));
    const RowTests wanted(d->schema, d->toTests(fields, values));
    if (!d->active) return false;
    settle();
    const auto& rows = d->rows.visible();
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [&](const Record* record) { return wanted.passedBy(*record); });
    if (found == rows.end()) return false;
    d->cursor = int(found - rows.begin());
    d->atBof = d->atEof = false;
    return true;
}

bool Table::locate(const QString& field, const QVariant& value) {
    return locate(QStringList{field}, QVariantList{value});
}

void Table::setFiltered(bool on) {
    if (d->filtered == on) return;
    if (d->active) settle();
    d->filtered = on;
    d->applyFilter();
    d->goFirst();
}

bool Table::filtered() const { return d->filtered; }

void Table::setFilter(const QVector<FilterCondition>& conditions) {
    QStringList fields;
    QVariantList values;
    for (const FilterCondition& condition : conditions) {
        fields << condition.field;
        values << condition.value;
    }
    QVector<RowSet::Test> tests = d->toTests(fields, values);
    if (d->active) settle();
    d->conditions = conditions;
    d->tests = std::move(tests);
    d->applyFilter();
    d->goFirst();
}

QVector<FilterCondition> Table::filter() const { return d->conditions; }

void Table::setIndexFieldNames(const QString& names) {
    QVector<int> keyFields = keyFieldPositions(d->schema, names);
    if (d->active) settle();
    d->indexNames = names;
    const Record* kept = d->current();
    d->rows.setKeyFields(std::move(keyFields));
    if (kept) d->follow(kept);
}

QString Table::indexFieldNames() const { return d->indexNames; }

void Table::saveToFile() {
    if (!d->active) return;
    settle();
    d->saveOwnFile();
}

void Table::setWrittenHook(std::function<void(const QString& path)> hook) {
    writtenHook() = std::move(hook);
}

void Table::saveToFile(const QString& otherPath) {
    if (!d->active) return;
    if (absolutePath(otherPath) == absolutePath(d->fileName)) {
        saveToFile();
        return;
    }
    settle();
    tablefile::writeWhole(d->schema, otherPath, d->rows.stored(), d->lastAutoInc);
    tellWritten(absolutePath(otherPath));
}

void Table::loadFromFile(const QString& path) {
    tablefile::Contents contents = tablefile::read(d->schema, path);
    close();
    d->adopt(std::move(contents));
    // The rows are not those of the table's own file: the next save writes it whole.
    d->changed = true;
}

void Table::settle() {
    if (!d->pending) return;
    if (d->pending->changed)
        post();
    else
        d->pending.reset();
}

}  // namespace quillon
