#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <stdexcept>

namespace quillon {

enum class FieldType { AutoInc, String, Integer, Smallint, Boolean, DateTime, Blob };

struct FieldDef {
    QString name;
    FieldType type;
    int size = 0;  // width of String fields in bytes; kept as schema data, texts are never cut
};

struct TableSchema {
    QString stem;  // name of the table inside its file: "History" for History.cds
    QVector<FieldDef> fields;
    bool ownerOnly = false;  // its files are readable by their owner only (0600)

    int indexOf(const QString& fieldName) const;
};

// One condition of a filter: the field's value equals `value` exactly (case-sensitive).
struct FilterCondition {
    QString field;
    QVariant value;
};

// Raised for programming errors (writing a field outside edit mode) and for files that
// cannot be read or written. The message names the file and the cause where one is involved.
class TableError : public std::runtime_error {
public:
    enum class Kind { Other, Reading, Writing };

    explicit TableError(const QString& message, const QString& path = {}, Kind kind = Kind::Other);
    QString message() const;
    QString path() const { return path_; }  // the file involved, empty when none
    Kind kind() const { return kind_; }

private:
    QString path_;
    Kind kind_;
};

// An in-memory table bound to one file, loaded whole when it opens and written back by the
// close rule: on close it writes itself when its data changed since it was opened or last
// saved, or when its file does not exist.
//
// Rows started by append() or edit() and not yet posted are "pending". A pending row counts
// as changed once a field is assigned (assignments inside the new-row handler do not count).
// Moving, locating, appending, editing another row, changing the filter or key order and
// saving settle a pending row first: it is posted when changed and dropped otherwise.
//
// A table that is not active ignores every operation: reads give Null, counts give 0.
//
// Field values are held as qint64 (AutoInc), int (Integer, Smallint), bool, QString, QDateTime
// or QByteArray. A stored value that does not fit its field (a text in a number field, a date
// that does not exist) is kept as it was stored (a text, a number or bytes), read as such, and
// written back unchanged until a new value is assigned.
class Table {
public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit Table(TableSchema schema);
    ~Table();  // does not write: owners call close() themselves
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const TableSchema& schema() const;

    void setFileName(const QString& path);
    QString fileName() const;

    // Creates the table empty from its schema and opens it (rows it held are dropped unwritten).
    // The file is written on the next save or close.
    void createDataSet();
    // Loads the whole file; does nothing when the table is open. Throws TableError naming the
    // file when it cannot be read, is not a table file or lacks a field of the schema; the
    // table then stays closed.
    void open();
    // Drops a pending row without posting it, writes the file by the close rule, then closes.
    // Throws TableError naming the file when writing fails; the table then stays open with its
    // rows, so that a later save or close can still write them.
    void close();
    bool active() const;
    State state() const;

    // Navigation over the visible rows (filtered, in key order).
    void first();
    void last();
    void next();
    void prior();
    // true after next() ran past the last row, after last(), or when no row is visible
    bool eof() const;
    bool bof() const;
    int recordCount() const;  // visible posted rows
    bool isEmpty() const;
    int recNo() const;  // 0-based position of the current row among the visible rows, -1 if none

    void append();
    void edit();
    void post();
    void cancel();
    void remove();  // "Delete" of the dataset

    QVariant field(int pos) const;  // current row (or pending row); Null when none
    QVariant field(const QString& name) const;
    // Appends field(pos).toString() to `to`, decoding in place what it can; false when that is a
    // null text. Walks over many rows read their texts so without a text for every value.
    bool appendText(int pos, QString& to) const;
    void setField(int pos, const QVariant& value);  // throws TableError outside Edit/Insert
    void setField(const QString& name, const QVariant& value);
    bool modified() const;  // the pending row has an assignment
    // Rows changed since the file was loaded or last saved, a changed pending row included:
    // a save would write something.
    bool hasUnsavedChanges() const;

    // Exact, case-sensitive equality of every named field, over the visible rows only.
    bool locate(const QStringList& fields, const QVariantList& values);
    bool locate(const QString& field, const QVariant& value);

    // Restricts the visible rows while filtered() is true. Empty conditions show all rows.
    void setFiltered(bool on);
    bool filtered() const;
    void setFilter(const QVector<FilterCondition>& conditions);
    QVector<FilterCondition> filter() const;

    // Field names separated by ";"; empty for stored order. Ascending, stable for equal keys,
    // strings compared by code point, Null before every value.
    void setIndexFieldNames(const QString& names);
    QString indexFieldNames() const;

    // Writes the whole table to its own file (incrementally when the file is the one it
    // loaded), or to another file, which is then written whole.
    void saveToFile();
    void saveToFile(const QString& otherPath);
    // Replaces the rows with those of another file (the table keeps its own file name). The
    // table is closed first by the close rule; the new rows reach its own file on its next
    // save or close. Throws TableError, changing nothing, when the other file cannot be read.
    void loadFromFile(const QString& path);

    // Run for every append (after the row is started) and before every post.
    std::function<void(Table&)> onNewRecord;
    std::function<void(Table&)> onBeforePost;

    // Told of every table file written successfully (its absolute path), whichever table wrote
    // it, so that a failure reported earlier can be known to be over.
    static void setWrittenHook(std::function<void(const QString& path)> hook);

private:
    // Posts a pending row that was changed, drops one that was not.
    void settle();

    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace quillon
