#include "tables/row_loader.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "tables/record.h"

namespace quillon::tablefile {

namespace {

// Rows handed to a worker at once: enough that starting a thread is noise beside them.
constexpr int chunkRows = 8192;

// The cells of a run of rows as SQLite gave them, before any Qt value exists.
class RawChunk {
public:
    explicit RawChunk(const TableSchema& schema) : schema_(&schema) {}

    int rowCount() const { return int(rowids_.size()); }
    std::size_t byteCount() const { return bytes_.size(); }
    // Room for a full chunk holding about `bytes` of text, so that filling it moves nothing.
    void reserveFull(std::size_t bytes);
    void capture(sqlite3_stmt* stmt);
    LoadedRows build() const;

private:
    // SQLite's storage class of the cell.
    enum class Kind : char { Null, Integer, Real, Text, Blob };
    struct RawCell {
        Kind kind = Kind::Null;
        int size = 0;
        qint64 value = 0;  // the integer, the real's bits, or where the cell's bytes start
    };

    void keepBytes(RawCell& cell, Kind kind, const void* data, int size);
    void addValue(PackedRowWriter& row, FieldType type, const RawCell& cell) const;
    void addAsStored(PackedRowWriter& row, const RawCell& cell) const;

    const TableSchema* schema_;
    std::vector<qint64> rowids_;
    std::vector<RawCell> cells_;  // row after row, one per field
    std::string bytes_;
};

void RawChunk::reserveFull(std::size_t bytes) {
    rowids_.reserve(chunkRows);
    cells_.reserve(std::size_t(chunkRows) * std::size_t(schema_->fields.size()));
    bytes_.reserve(bytes + bytes / 8);
}

void RawChunk::keepBytes(RawCell& cell, Kind kind, const void* data, int size) {
    cell.kind = kind;
    cell.value = qint64(bytes_.size());
    if (!data) return;
    cell.size = size;
    bytes_.append(static_cast<const char*>(data), std::size_t(size));
}

// The connection serves the calling thread alone, so a column's value may be read directly:
// it saves the checks the column functions repeat on every call.
void RawChunk::capture(sqlite3_stmt* stmt) {
    rowids_.push_back(sqlite3_column_int64(stmt, 0));
    for (int pos = 0; pos < schema_->fields.size(); ++pos) {
        sqlite3_value* stored = sqlite3_column_value(stmt, pos + 1);
        RawCell cell;
        switch (sqlite3_value_type(stored)) {
            case SQLITE_INTEGER:
                cell.kind = Kind::Integer;
                cell.value = sqlite3_value_int64(stored);
                break;
            case SQLITE_FLOAT: {
                const double real = sqlite3_value_double(stored);
                cell.kind = Kind::Real;
                std::memcpy(&cell.value, &real, sizeof real);
                break;
            }
            case SQLITE_TEXT: {
                // Text before its length, as SQLite asks.
                const unsigned char* text = sqlite3_value_text(stored);
                keepBytes(cell, Kind::Text, text, sqlite3_value_bytes(stored));
                break;
            }
            case SQLITE_BLOB: {
                const void* blob = sqlite3_value_blob(stored);
                keepBytes(cell, Kind::Blob, blob, sqlite3_value_bytes(stored));
                break;
            }
            default:
                break;
        }
        cells_.push_back(cell);
    }
}

void RawChunk::addAsStored(PackedRowWriter& row, const RawCell& cell) const {
    const char* bytes = bytes_.data() + cell.value;
    switch (cell.kind) {
        case Kind::Integer:
            return row.addInteger(CellKind::LongLong, cell.value);
        case Kind::Real: {
            double real = 0;
            std::memcpy(&real, &cell.value, sizeof real);
            return row.addDouble(real);
        }
        case Kind::Text:
            return row.addUtf8(bytes, cell.size);
        case Kind::Blob:
            return row.addBytes(bytes, cell.size);
        case Kind::Null:
            break;
    }
    row.addNull();
}

// The value in the field's form, or as stored when it does not fit the field.
void RawChunk::addValue(PackedRowWriter& row, FieldType type, const RawCell& cell) const {
    const char* bytes = bytes_.data() + cell.value;
    switch (type) {
        case FieldType::AutoInc:
            if (cell.kind == Kind::Integer) return row.addInteger(CellKind::LongLong, cell.value);
            break;
        case FieldType::Integer:
            if (cell.kind == Kind::Integer && cell.value >= std::numeric_limits<int>::min() &&
                cell.value <= std::numeric_limits<int>::max())
                return row.addInteger(CellKind::Int, cell.value);
            break;
        case FieldType::Smallint:
            if (cell.kind == Kind::Integer && cell.value >= -32768 && cell.value <= 32767)
                return row.addInteger(CellKind::Int, cell.value);
            break;
        case FieldType::Boolean:
            if (cell.kind == Kind::Integer && (cell.value == 0 || cell.value == 1))
                return row.addBool(cell.value != 0);
            break;
        case FieldType::String:
            if (cell.kind == Kind::Text) return row.addUtf8(bytes, cell.size);
            break;
        case FieldType::DateTime:
            if (cell.kind == Kind::Text) {
                const QString text = QString::fromUtf8(bytes, cell.size);
                const QDateTime moment = dateTimeFromText(text);
                return moment.isValid() ? row.addDateTime(moment) : row.addText(text);
            }
            break;
        case FieldType::Blob:
            if (cell.kind == Kind::Blob) return row.addBytes(bytes, cell.size);
            break;
    }
    addAsStored(row, cell);
}

LoadedRows RawChunk::build() const {
    LoadedRows loaded;
    loaded.rows.reserve(rowids_.size());
    const int fieldCount = int(schema_->fields.size());
    const RawCell* cell = cells_.data();
    PackedRowWriter row;
    for (const qint64 rowid : rowids_) {
        for (int pos = 0; pos < fieldCount; ++pos, ++cell) {
            const FieldType type = schema_->fields[pos].type;
            addValue(row, type, *cell);
            if (type == FieldType::AutoInc) {
                const qint64 number = cell->kind == Kind::Integer ? cell->value : 0;
                loaded.highestAutoInc = std::max(loaded.highestAutoInc, number);
            }
        }
        loaded.rows.push_back(std::make_unique<Record>(Record{rowid, row.take()}));
    }
    return loaded;
}

void appendRows(LoadedRows& into, LoadedRows part) {
    into.rows.insert(into.rows.end(), std::make_move_iterator(part.rows.begin()),
                     std::make_move_iterator(part.rows.end()));
    into.highestAutoInc = std::max(into.highestAutoInc, part.highestAutoInc);
}

std::size_t workerLimit() { return std::clamp(std::thread::hardware_concurrency(), 1u, 4u); }

}  // namespace

LoadedRows loadRows(sqlite::Statement& stmt, const TableSchema& schema) {
    LoadedRows loaded;
    std::deque<std::future<LoadedRows>> running;  // in row order
    const std::size_t limit = workerLimit();
    RawChunk chunk(schema);
    while (stmt.step()) {
        chunk.capture(stmt.get());
        if (chunk.rowCount() < chunkRows) continue;
        if (running.size() == limit) {
            appendRows(loaded, running.front().get());
            running.pop_front();
        }
        // Handed over as a copy: when no thread can be started, std::async builds its
        // deferred job from the same argument again.
        const auto full = std::make_shared<const RawChunk>(std::move(chunk));
        const auto job = [full] { return full->build(); };
        running.push_back(std::async(std::launch::async | std::launch::deferred, job));
        chunk = RawChunk(schema);
        chunk.reserveFull(full->byteCount());
    }
    LoadedRows last = chunk.build();
    for (auto& part : running) appendRows(loaded, part.get());
    appendRows(loaded, std::move(last));
    return loaded;
}

}  // namespace quillon::tablefile
