#include "tables/row_loader.h"

#include <sqlite3.h>

#include <algorithm>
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
    enum class Kind : char { Null, Number, Bytes };
    struct Cell {
        Kind kind = Kind::Null;
        int size = 0;
        qint64 value = 0;  // the number, or where the cell's bytes start
    };

    void keepBytes(Cell& cell, const void* data, int size);
    QVariant value(FieldType type, const Cell& cell) const;

    const TableSchema* schema_;
    std::vector<qint64> rowids_;
    std::vector<Cell> cells_;  // row after row, one per field
    std::string bytes_;
};

void RawChunk::reserveFull(std::size_t bytes) {
    rowids_.reserve(chunkRows);
    cells_.reserve(std::size_t(chunkRows) * std::size_t(schema_->fields.size()));
    bytes_.reserve(bytes + bytes / 8);
}

void RawChunk::keepBytes(Cell& cell, const void* data, int size) {
    cell.kind = Kind::Bytes;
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
        Cell cell;
        if (sqlite3_value_type(stored) != SQLITE_NULL) {
            switch (schema_->fields[pos].type) {
                case FieldType::String:
                case FieldType::DateTime: {
                    // Text before its length, as SQLite asks: the length is of the converted form.
                    const unsigned char* text = sqlite3_value_text(stored);
                    keepBytes(cell, text, sqlite3_value_bytes(stored));
                    break;
                }
                case FieldType::Blob: {
                    const void* blob = sqlite3_value_blob(stored);
                    keepBytes(cell, blob, sqlite3_value_bytes(stored));
                    break;
                }
                default:
                    cell.kind = Kind::Number;
                    cell.value = sqlite3_value_int64(stored);
            }
        }
        cells_.push_back(cell);
    }
}

QVariant RawChunk::value(FieldType type, const Cell& cell) const {
    if (cell.kind == Kind::Null) return {};
    const char* bytes = bytes_.data() + cell.value;
    switch (type) {
        case FieldType::AutoInc:
        case FieldType::Integer:
        case FieldType::Smallint:
            return int(cell.value);
        case FieldType::Boolean:
            return cell.value != 0;
        case FieldType::String:
            return QString::fromUtf8(bytes, cell.size);
        case FieldType::DateTime: {
            const QDateTime moment = dateTimeFromText(QString::fromUtf8(bytes, cell.size));
            return moment.isValid() ? QVariant(moment) : QVariant();
        }
        case FieldType::Blob:
            return QByteArray(bytes, cell.size);
    }
    return {};
}

LoadedRows RawChunk::build() const {
    LoadedRows loaded;
    loaded.rows.reserve(rowids_.size());
    const int fieldCount = int(schema_->fields.size());
    const Cell* cell = cells_.data();
    for (const qint64 rowid : rowids_) {
        auto record = std::make_unique<Record>();
        record->rowid = rowid;
        record->values.resize(fieldCount);
        QVariant* values = record->values.data();
        for (int pos = 0; pos < fieldCount; ++pos, ++cell) {
            const FieldType type = schema_->fields[pos].type;
            values[pos] = value(type, *cell);
            if (type == FieldType::AutoInc) {
                const qint64 number = cell->kind == Kind::Number ? int(cell->value) : 0;
                loaded.highestAutoInc = std::max(loaded.highestAutoInc, number);
            }
        }
        loaded.rows.push_back(std::move(record));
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
