/*
 * Converts values into the forms table fields hold, compares stored cells in a total order, and
 * reads and writes the table files' date-time text. toFieldValue checks and converts one value per
 * field type, throwing TableError through refuse when it cannot. compareCells puts Null first,
 * then values in the field's form, then values kept as stored, ordered by their text; sameCell is
 * its equality, with a byte fast path for UTF-8 text. Texts compare by code point both as UTF-16
 * and as UTF-8, so the two forms order alike. dateTimeFromText tries the fixed stored form before
 * Qt's ISO parser.
 */
#include "tables/record.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

namespace quillon {

namespace {

// The one form written by dateTimeText and read fast by storedDateTime, which checks its
// separators by position, so a change here must be matched there.
constexpr auto dateTimeFormat = "yyyy-MM-ddTHH:mm:ss";

// UTF-16 code units sort surrogates below U+E000..U+FFFF; shifting them up gives
// code point order.
char16_t codePointRank(char16_t unit) {
    if (unit < 0xD800) return unit;
    // For example, 0xD800 becomes 0xF800 and 0xDFFF becomes 0xFFFF, while 0xE000 becomes 0xD800
    // and 0xFFFF becomes 0xF7FF, so every surrogate now ranks above every other unit.
    return unit >= 0xE000 ? char16_t(unit - 0x800) : char16_t(unit + 0x2000);
}

template <typename T>
int threeWay(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Throws rather than returns, so each converter can refuse with one call from whatever branch it
// is in.
[[noreturn]] void refuse(const FieldDef& field, const QVariant& value) {
    throw TableError(QStringLiteral("'%1' is not a valid value for field '%2'")
                         .arg(value.toString(), field.name));
}

QVariant toInteger(const FieldDef& field, const QVariant& value) {
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    // AutoInc takes any 64-bit integer; the other integer types are held in an int after a range
    // check.
    if (field.type == FieldType::AutoInc) {
        if (!ok) refuse(field, value);
        return number;
    }
    // Smallint allows -32768..32767 and Integer the full int range; for example, 40000 is refused
    // for Smallint but kept for Integer.
    const qlonglong lowest =
        field.type == FieldType::Smallint ? -32768 : std::numeric_limits<int>::min();
    const qlonglong highest =
        field.type == FieldType::Smallint ? 32767 : std::numeric_limits<int>::max();
    if (!ok || number < lowest || number > highest) refuse(field, value);
    return int(number);
}

QVariant toBoolean(const FieldDef& field, const QVariant& value) {
    if (value.typeId() == QMetaType::QString) {
        // Texts are trimmed and lowercased first, so ' TRUE ' gives true; only true, false, 1 and
        // 0 are accepted, so 'yes' is refused.
        const QString text = value.toString().trimmed().toLower();
        if (text == u"true" || text == u"1") return true;
        if (text == u"false" || text == u"0") return false;
        refuse(field, value);
    }
    // Values other than text, such as numbers, go through QVariant's own bool conversion.
    if (!value.canConvert<bool>()) refuse(field, value);
    return value.toBool();
}

QVariant toDateTime(const FieldDef& field, const QVariant& value) {
    QDateTime moment;
    if (value.typeId() == QMetaType::QString) {
        moment = dateTimeFromText(value.toString());
        if (!moment.isValid()) refuse(field, value);
    } else if (value.typeId() == QMetaType::QDate) {
        // A bare date becomes the start of that day.
        moment = value.toDate().startOfDay();
    } else if (value.canConvert<QDateTime>()) {
        moment = value.toDateTime();
    } else {
        refuse(field, value);
    }
    // A value that converted to an invalid moment is kept as Null rather than refused.
    if (!moment.isValid()) return {};
    // Kept as the file keeps it, so a reload gives the same value.
    moment = moment.toLocalTime();
    // Milliseconds are dropped, so 12:30:45.678 becomes 12:30:45, matching the whole seconds the
    // stored text holds.
    moment.setTime(QTime(moment.time().hour(), moment.time().minute(), moment.time().second()));
    return moment;
}

}  // namespace

int compareText(QStringView a, QStringView b) {
    const char16_t* left = a.utf16();
    const char16_t* right = b.utf16();
    const qsizetype common = std::min(a.size(), b.size());
    qsizetype i = 0;
    // Keys often share long beginnings (addresses, folder names): equal units are passed over
    // four at a time.
    for (; i + 4 <= common; i += 4) {
        quint64 leftUnits = 0;
        quint64 rightUnits = 0;
        // memcpy reads the units without alignment demands; only equality is tested, so byte order
        // does not matter, and on a difference the loop below finds which unit differs first.
        std::memcpy(&leftUnits, left + i, sizeof leftUnits);
        std::memcpy(&rightUnits, right + i, sizeof rightUnits);
        if (leftUnits != rightUnits) break;
    }
    for (; i < common; ++i) {
        if (left[i] != right[i]) return codePointRank(left[i]) < codePointRank(right[i]) ? -1 : 1;
    }
    // When the common units are equal, the shorter text comes first, so ab sorts before abc.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

QVariant toFieldValue(const FieldDef& field, const QVariant& value) {
    // An empty text or byte array is a value: only an invalid variant is Null.
    if (!value.isValid() || value.isNull()) return {};
    switch (field.type) {
        case FieldType::AutoInc:
        case FieldType::Integer:
        case FieldType::Smallint:
            return toInteger(field, value);
        case FieldType::Boolean:
            return toBoolean(field, value);
        case FieldType::String:
            return value.toString();
        case FieldType::DateTime:
            return toDateTime(field, value);
        case FieldType::Blob:
            return value.toByteArray();
    }
    // A type outside the switch gives Null.
    return {};
}

bool holdsFieldForm(FieldType type, CellKind kind) {
    switch (type) {
        case FieldType::AutoInc:
            return kind == CellKind::LongLong;
        case FieldType::Integer:
        case FieldType::Smallint:
            return kind == CellKind::Int;
        case FieldType::Boolean:
            return kind == CellKind::False || kind == CellKind::True;
        case FieldType::String:
            return kind == CellKind::Text || kind == CellKind::Utf16Text ||
                   kind == CellKind::NullText;
        case FieldType::DateTime:
            return kind == CellKind::DateTime;
        case FieldType::Blob:
            return kind == CellKind::Bytes || kind == CellKind::NullBytes;
    }
    return false;
}

int compareUtf8(const Cell& a, const Cell& b) {
    const qsizetype common = std::min(a.size, b.size);
    // memcmp compares as unsigned bytes and is skipped when nothing is common, so an empty cell's
    // data is never read.
    const int cmp = common ? std::memcmp(a.data, b.data, std::size_t(common)) : 0;
    if (cmp != 0) return cmp < 0 ? -1 : 1;
    return threeWay(a.size, b.size);
}

int compareCells(FieldType type, const Cell& a, const Cell& b) {
    const bool aNull = a.kind == CellKind::Null;
    const bool bNull = b.kind == CellKind::Null;
    // Null sorts before every other value, and two Nulls are equal.
    if (aNull || bNull) return aNull ? (bNull ? 0 : -1) : 1;
    const bool aInForm = holdsFieldForm(type, a.kind);
    const bool bInForm = holdsFieldForm(type, b.kind);
    // A value in the field's form sorts before one kept as stored; for an Integer field, an Int 5
    // comes before a stored text 'x'. Two stored values compare by their text.
    if (!aInForm || !bInForm) {
        if (aInForm != bInForm) return aInForm ? -1 : 1;
        return compareText(a.toVariant().toString(), b.toVariant().toString());
    }
    switch (type) {
        case FieldType::AutoInc:
        case FieldType::Integer:
        case FieldType::Smallint:
            return threeWay(a.number, b.number);
        case FieldType::Boolean:
            return threeWay(a.kind == CellKind::True, b.kind == CellKind::True);
        case FieldType::String:
            // UTF-8 byte order equals code point order, so two UTF-8 texts are compared without
            // building QStrings; any other pair goes through compareText.
            return a.isUtf8() && b.isUtf8() ? compareUtf8(a, b) : compareText(a.text(), b.text());
        case FieldType::DateTime:
            return threeWay(a.dateTime(), b.dateTime());
        case FieldType::Blob:
            // Bytes compare as unsigned, as QByteArray compares them.
            return compareUtf8(a, b);
    }
    return 0;
}

bool sameCell(FieldType type, const Cell& a, const Cell& b) {
    // Two UTF-8 texts are equal exactly when their bytes are, which is cheaper to test than their
    // order.
    if (type == FieldType::String && a.isUtf8() && b.isUtf8())
        return a.size == b.size &&
               (a.size == 0 || std::memcmp(a.data, b.data, std::size_t(a.size)) == 0);
    return compareCells(type, a, b) == 0;
}

QString dateTimeText(const QDateTime& moment) {
    return moment.toString(QString::fromLatin1(dateTimeFormat));
}

namespace {

// The digits of `text` from `at`, `count` of them; -1 when one is not a digit.
int digitsAt(const QString& text, int at, int count) {
    int value = 0;
    // Reads without a bounds check: storedDateTime tests for a length of 19 before calling.
    for (int i = at; i < at + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The form the table files store, read without the general parser: tables hold thousands.
std::optional<QDateTime> storedDateTime(const QString& text) {
    // Any other shape returns nullopt, so dateTimeFromText falls back to the ISO parser.
    if (text.size() != 19 || text[4] != u'-' || text[7] != u'-' || text[10] != u'T' ||
        text[13] != u':' || text[16] != u':') {
        return std::nullopt;
    }
    const int parts[] = {digitsAt(text, 0, 4),  digitsAt(text, 5, 2),  digitsAt(text, 8, 2),
                         digitsAt(text, 11, 2), digitsAt(text, 14, 2), digitsAt(text, 17, 2)};
    for (int part : parts) {
        if (part < 0) return std::nullopt;
    }
    // The right shape with an impossible value, such as month 13 or hour 24, yields an invalid
    // moment, which dateTimeFromText returns without trying the ISO parser.
    if (!QDate::isValid(parts[0], parts[1], parts[2]) ||
        !QTime::isValid(parts[3], parts[4], parts[5])) {
        return QDateTime();
    }
    return QDateTime(QDate(parts[0], parts[1], parts[2]), QTime(parts[3], parts[4], parts[5]));
}

}  // namespace

QDateTime dateTimeFromText(const QString& text) {
    if (const auto moment = storedDateTime(text)) return *moment;
    // Other text is trimmed and parsed as ISO 8601, then expressed in local time like the stored
    // form.
    return QDateTime::fromString(text.trimmed(), Qt::ISODate).toLocalTime();
}

}  // namespace quillon
