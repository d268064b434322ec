#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>
#include <string>

namespace quillon {

// What a value of a row is: Null, one of the field forms (bool, int, qint64, QString, QDateTime,
// QByteArray) or one of the forms a stored value that fits no field is kept in (qint64, double,
// QString, QByteArray). A null QString or QByteArray is kept apart from an empty one.
enum class CellKind : unsigned char {
    End,
    Null,
    False,
    True,
    Int,
    LongLong,
    Double,
    Text,       // UTF-8, which reads back as the very same QString
    Utf16Text,  // a text UTF-8 would not give back unchanged (a lone surrogate, a leading BOM)
    NullText,
    Bytes,
    NullBytes,
    DateTime,
};

// One value of a packed row, read in place: valid while its row is neither changed nor freed.
struct Cell {
    CellKind kind = CellKind::Null;
    qint64 number = 0;           // Int, LongLong; the bits of a Double
    const char* data = nullptr;  // the bytes of Text, Utf16Text, Bytes and DateTime
    qsizetype size = 0;          // of data

    bool isUtf8() const { return kind == CellKind::Text || kind == CellKind::NullText; }
    QString text() const;  // Text, Utf16Text, NullText
    // Appends what toVariant().toString() gives, without making a text of its own for an ASCII
    // one; false when that is a null text.
    bool appendText(QString& to) const;
    QDateTime dateTime() const;
    QVariant toVariant() const;
};

// Appends value.toString() to `to`; false when that is a null text.
bool appendVariantText(const QVariant& value, QString& to);

// The values of one row in a single allocation, about the size of their UTF-8 texts: a row of
// QVariants costs several times that. Read back, every value is the one packed: same type, same
// value, a null text still null.
class PackedRow {
public:
    PackedRow() = default;
    // Throws TableError for a value of a type no row holds.
    explicit PackedRow(const QVector<QVariant>& values);

    Cell cell(int pos) const;
    QVariant value(int pos) const { return cell(pos).toVariant(); }
    QVector<QVariant> unpack(int count) const;

private:
    friend class PackedRowWriter;
    struct Release {
        void operator()(char* bytes) const;
    };

    std::unique_ptr<char[], Release> bytes_;
};

// Packs a row value after value, in field order; take() hands the row over and starts the next.
class PackedRowWriter {
public:
    PackedRowWriter() { start(); }
    ~PackedRowWriter();
    PackedRowWriter(const PackedRowWriter&) = delete;
    PackedRowWriter& operator=(const PackedRowWriter&) = delete;

    void add(const QVariant& value);  // throws TableError for a type no row holds
    void addNull() { put(CellKind::Null); }
    void addBool(bool value) { put(value ? CellKind::True : CellKind::False); }
    void addInteger(CellKind kind, qint64 number);  // Int or LongLong
    void addDouble(double value);
    void addText(const QString& text);
    // SQLite's bytes of a text: they read back as QString::fromUtf8 makes them.
    void addUtf8(const char* data, qsizetype size);
    void addBytes(const char* data, qsizetype size);
    void addDateTime(const QDateTime& moment);

    PackedRow take();

private:
    void start();
    void put(CellKind kind) { buffer_.push_back(char(kind)); }
    void putNumber(quint64 number);
    void putSized(CellKind kind, const void* data, qsizetype size);

    std::string buffer_;
    bool holdsDateTimes_ = false;
};

}  // namespace quillon
