/*
 * Finds a field's position by name, ignoring case, and gives -1 when none matches; TableError
 * keeps its message as the runtime_error text and reads it back through what().
 */
#include "tables/table.h"

namespace quillon {

int TableSchema::indexOf(const QString& fieldName) const {
    for (int pos = 0; pos < fields.size(); ++pos) {
        if (fields[pos].name.compare(fieldName, Qt::CaseInsensitive) == 0) return pos;
    }
    return -1;
}

TableError::TableError(const QString& message, const QString& path, Kind kind)
    : std::runtime_error(message.toStdString()), path_(path), kind_(kind) {}

QString TableError::message() const { return QString::fromStdString(what()); }

}  // namespace quillon
