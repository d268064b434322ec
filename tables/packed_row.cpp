/*
 * Packs a row of QVariants into one heap block: a flag byte, then for each value a kind byte and
 * its payload, closed by an End kind. Integers are zigzag and base-128 encoded, doubles are their
 * raw eight bytes, texts and byte arrays carry a length prefix, and a QDateTime is its own object
 * bytes. PackedRowWriter builds rows in a reused string buffer and take() copies each one out;
 * Cell reads a value in place, and PackedRow's deleter destroys the embedded date-times when the
 * flag byte says there are any.
 */
#include "tables/packed_row.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "tables/table.h"

namespace quillon {

namespace {

// The first byte of a packed row; the cells follow it and an End cell closes them.
constexpr char holdsDateTimesFlag = 1;

// A QDateTime is kept as its own bytes, moved there as Qt allows for relocatable types, so that
// reading it back is a copy rather than a conversion from a count of milliseconds.
static_assert(QTypeInfo<QDateTime>::isRelocatable);
// Aligned storage for one QDateTime: the row buffer gives no alignment, so date-times are built
// and destroyed here and copied in or out with memcpy.
struct alignas(QDateTime) DateTimeSlot {
    unsigned char bytes[sizeof(QDateTime)];
};

// The copy made in the slot is never destroyed here; its bytes, and what they own, belong to the
// row until destroyDateTimeAt runs.
void moveDateTimeTo(char* at, const QDateTime& moment) {
    DateTimeSlot slot;
    new (&slot) QDateTime(moment);
    std::memcpy(at, &slot, sizeof slot);
}

void destroyDateTimeAt(const char* at) {
    DateTimeSlot slot;
    std::memcpy(&slot, at, sizeof slot);
    std::launder(reinterpret_cast<QDateTime*>(&slot))->~QDateTime();
}

// Base-128 with the low seven bits first, a set high bit meaning another byte follows; advances
// `at` past the number. Example: bytes 0xAC 0x02 give 44 + (2 << 7) = 300.
quint64 readNumber(const char*& at) {
    quint64 number = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*at++);
        number |= quint64(byte & 0x7f) << shift;
        if (!(byte & 0x80)) return number;
    }
}

// Small numbers of either sign take few bytes.
quint64 zigzag(qint64 number) { return (quint64(number) << 1) ^ quint64(number >> 63); }
// Inverse of zigzag: 0, 1, 2, 3 map back to 0, -1, 1, -2; for example 1 gives 0 ^ -1 = -1.
qint64 unzigzag(quint64 number) { return qint64(number >> 1) ^ -qint64(number & 1); }

// Reads the cell at `at` into `cell` and returns where the next one starts.
const char* readCell(const char* at, Cell& cell) {
    cell = Cell{CellKind(*at++)};
    switch (cell.kind) {
        case CellKind::Int:
        case CellKind::LongLong:
            cell.number = unzigzag(readNumber(at));
            break;
        case CellKind::Double:
            std::memcpy(&cell.number, at, sizeof cell.number);
            at += sizeof cell.number;
            break;
        case CellKind::Text:
        case CellKind::Utf16Text:
        case CellKind::Bytes:
            // Length, then bytes; data points into the row itself, and for Utf16Text the length
            // counts bytes, not code units.
            cell.size = qsizetype(readNumber(at));
            cell.data = at;
            at += cell.size;
            break;
        case CellKind::DateTime:
            // No length is stored: a date-time always takes sizeof(QDateTime) bytes.
            cell.data = at;
            cell.size = sizeof(QDateTime);
            at += cell.size;
            break;
        default:
            break;
    }
    return at;
}

void destroyDateTimes(const char* cells) {
    Cell cell;
    // The walk relies on the End cell to stop; each DateTime cell's object is destroyed through
    // destroyDateTimeAt.
    for (cells = readCell(cells, cell); cell.kind != CellKind::End; cells = readCell(cells, cell)) {
        if (cell.kind == CellKind::DateTime) destroyDateTimeAt(cell.data);
    }
}

// The value made inside the variant, saving the count of references a copy would change twice.
template <typename T>
QVariant variantOf(T&& value) {
    QVariant variant(QMetaType::fromType<std::decay_t<T>>());
    *static_cast<std::decay_t<T>*>(variant.data()) = std::forward<T>(value);
    return variant;
}

bool isAscii(const char* data, qsizetype size) {
    qsizetype i = 0;
    // Eight bytes are tested at once against every high bit, then the remaining zero to seven one
    // by one; a size of 10 takes one word and two single bytes.
    for (; i + 8 <= size; i += 8) {
        quint64 units = 0;
        std::memcpy(&units, data + i, sizeof units);
        if (units & 0x8080808080808080ULL) return false;
    }
    for (; i < size; ++i) {
        if (data[i] & 0x80) return false;
    }
    return true;
}

}  // namespace

QString Cell::text() const {
    if (kind == CellKind::Text) return QString::fromUtf8(data, size);
    if (kind != CellKind::Utf16Text) return {};
    // Utf16Text holds raw code units, so the length is size halved; NullText and the non-text
    // kinds give a null QString.
    QString text(size / qsizetype(sizeof(char16_t)), Qt::Uninitialized);
    std::memcpy(text.data(), data, std::size_t(size));
    return text;
}

bool Cell::appendText(QString& to) const {
    // ASCII bytes read the same as Latin-1, so they are appended without decoding.
    if (kind == CellKind::Text && isAscii(data, size)) {
        to.append(QLatin1StringView(data, size));
        return true;
    }
    // A Null cell gives an invalid variant whose text is null, hence false.
    return appendVariantText(toVariant(), to);
}

bool appendVariantText(const QVariant& value, QString& to) {
    const QString text = value.toString();
    to.append(text);
    return !text.isNull();
}

QDateTime Cell::dateTime() const {
    DateTimeSlot slot;
    std::memcpy(&slot, data, sizeof slot);
    return *std::launder(reinterpret_cast<const QDateTime*>(&slot));
}

QVariant Cell::toVariant() const {
    switch (kind) {
        case CellKind::False:
        case CellKind::True:
            return kind == CellKind::True;
        case CellKind::Int:
            return int(number);
        case CellKind::LongLong:
            return qlonglong(number);
        case CellKind::Double: {
            double value = 0;
            std::memcpy(&value, &number, sizeof value);
            return value;
        }
        case CellKind::Text:
        case CellKind::Utf16Text:
        case CellKind::NullText:
            // For NullText, text() returns a null QString, which keeps it apart from the empty
            // text.
            return variantOf(text());
        case CellKind::Bytes:
            return variantOf(QByteArray(data, size));
        case CellKind::NullBytes:
            return QByteArray();
        case CellKind::DateTime:
            return dateTime();
        case CellKind::End:
        case CellKind::Null:
            break;
    }
    return {};
}

void PackedRow::Release::operator()(char* bytes) const {
    // The flag byte spares rows without date-times a walk over their cells.
    if (bytes[0] & holdsDateTimesFlag) destroyDateTimes(bytes + 1);
    delete[] bytes;
}

// Each value goes through the writer; after take() the writer holds no date-times, so its
// destructor leaves alone the ones this row now owns.
PackedRow::PackedRow(const QVector<QVariant>& values) {
    PackedRowWriter writer;
    for (const QVariant& value : values) writer.add(value);
    *this = writer.take();
}

Cell PackedRow::cell(int pos) const {
    Cell cell;
    if (!bytes_) return cell;
    const char* at = bytes_.get() + 1;
    // Cells are decoded from the first up to pos, stopping at End; a position past the last value
    // reads as Null. Example: for a row Int, Text, asking for pos 3 reads Int, Text, End and
    // returns Null.
    for (int i = 0; i <= pos && cell.kind != CellKind::End; ++i) at = readCell(at, cell);
    if (cell.kind == CellKind::End) cell.kind = CellKind::Null;
    return cell;
}

QVector<QVariant> PackedRow::unpack(int count) const {
    QVector<QVariant> values(count);
    if (!bytes_) return values;
    const char* at = bytes_.get() + 1;
    Cell cell;
    for (int pos = 0; pos < count; ++pos) {
        at = readCell(at, cell);
        if (cell.kind == CellKind::End) break;
        values[pos] = cell.toVariant();
    }
    return values;
}

PackedRowWriter::~PackedRowWriter() {
    // Date-times of a row left unfinished by a value no row holds.
    if (!holdsDateTimes_) return;
    put(CellKind::End);
    destroyDateTimes(buffer_.data() + 1);
}

void PackedRowWriter::start() {
    buffer_.clear();
    buffer_.push_back(0);
    holdsDateTimes_ = false;
}

void PackedRowWriter::putNumber(quint64 number) {
    // Seven bits per byte, low first, with the high bit set on all but the last: 300 is written as
    // 0xAC, then 0x02.
    for (; number >= 0x80; number >>= 7) buffer_.push_back(char(number | 0x80));
    buffer_.push_back(char(number));
}

void PackedRowWriter::putSized(CellKind kind, const void* data, qsizetype size) {
    put(kind);
    putNumber(quint64(size));
    buffer_.append(static_cast<const char*>(data), std::size_t(size));
}

void PackedRowWriter::add(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::UnknownType:
            return addNull();
        case QMetaType::Bool:
            return addBool(value.toBool());
        case QMetaType::Int:
            return addInteger(CellKind::Int, value.toInt());
        case QMetaType::LongLong:
            return addInteger(CellKind::LongLong, value.toLongLong());
        case QMetaType::Double:
            return addDouble(value.toDouble());
        case QMetaType::QString:
            return addText(*static_cast<const QString*>(value.constData()));
        case QMetaType::QByteArray: {
            const auto& bytes = *static_cast<const QByteArray*>(value.constData());
            if (bytes.isNull()) return put(CellKind::NullBytes);
            return addBytes(bytes.constData(), bytes.size());
        }
        case QMetaType::QDateTime:
            return addDateTime(*static_cast<const QDateTime*>(value.constData()));
        default:
            throw TableError(QStringLiteral("A table cannot hold a value of type %1")
                                 .arg(QString::fromLatin1(value.typeName())));
    }
}

void PackedRowWriter::addInteger(CellKind kind, qint64 number) {
    put(kind);
    putNumber(zigzag(number));
}

void PackedRowWriter::addDouble(double value) {
    put(CellKind::Double);
    buffer_.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void PackedRowWriter::addText(const QString& text) {
    if (text.isNull()) return put(CellKind::NullText);
    const char16_t* units = QStringView(text).utf16();
    // When every unit is below 0x80, each narrows to one byte and the length is the unit count.
    if (std::all_of(units, units + text.size(), [](char16_t unit) { return unit < 0x80; })) {
        put(CellKind::Text);
        putNumber(quint64(text.size()));
        buffer_.append(units, units + text.size());
        return;
    }
    // UTF-8 gives back every text but one with a lone surrogate or a leading byte order mark.
    const QByteArray utf8 = text.toUtf8();
    if (QString::fromUtf8(utf8) == text)
        return putSized(CellKind::Text, utf8.constData(), utf8.size());
    putSized(CellKind::Utf16Text, units, text.size() * qsizetype(sizeof(char16_t)));
}

void PackedRowWriter::addUtf8(const char* data, qsizetype size) {
    if (isAscii(data, size)) return putSized(CellKind::Text, data, size);
    // Bytes that are not the UTF-8 of the text they read as (invalid sequences) are kept as
    // that text, so that equal texts are equal bytes.
    const QString text = QString::fromUtf8(data, size);
    const QByteArray utf8 = text.toUtf8();
    // Only bytes that re-encode identically are kept as given: a lone 0xFF byte decodes to U+FFFD,
    // whose UTF-8 takes three bytes, so the sizes differ and the text goes through addText.
    if (utf8.size() == size && std::memcmp(utf8.constData(), data, std::size_t(size)) == 0)
        return putSized(CellKind::Text, data, size);
    addText(text);
}

void PackedRowWriter::addBytes(const char* data, qsizetype size) {
    // A null pointer is swapped for an empty literal, so append never reads through null.
    putSized(CellKind::Bytes, data ? data : "", size);
}

void PackedRowWriter::addDateTime(const QDateTime& moment) {
    put(CellKind::DateTime);
    // The buffer is grown first and the date-time built in its new tail; later growth may move
    // these bytes, which a relocatable QDateTime permits.
    buffer_.resize(buffer_.size() + sizeof(QDateTime));
    moveDateTimeTo(buffer_.data() + buffer_.size() - sizeof(QDateTime), moment);
    holdsDateTimes_ = true;
}

PackedRow PackedRowWriter::take() {
    put(CellKind::End);
    if (holdsDateTimes_) buffer_[0] = holdsDateTimesFlag;
    PackedRow row;
    // The allocation is exactly the row's size; the string keeps its capacity for the next row.
    row.bytes_.reset(new char[buffer_.size()]);
    std::memcpy(row.bytes_.get(), buffer_.data(), buffer_.size());
    // This clears holdsDateTimes_, so the writer's destructor will not destroy date-times the row
    // now owns.
    start();
    return row;
}

}  // namespace quillon
