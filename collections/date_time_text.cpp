#include "collections/date_time_text.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace quillon {

namespace {

// The locale's short date format and its long time format without the time zone, worked out
// once: trees and grids show thousands of dates.
struct Formats {
    QLocale locale;
    QString date = locale.dateFormat(QLocale::ShortFormat);
    QString time = locale.timeFormat(QLocale::LongFormat)
                       .remove(QRegularExpression(QStringLiteral("\\s*t+")))
                       .trimmed();
};

}  // namespace

QString dateTimeText(const QVariant& value) {
    if (value.isNull()) return {};
    const QDateTime stamp = value.toDateTime();
    if (!stamp.isValid()) return value.toString();
    static const Formats formats;
    QString text = formats.locale.toString(stamp.date(), formats.date);
    if (stamp.time() != QTime(0, 0))
        text += u' ' + formats.locale.toString(stamp.time(), formats.time);
    return text;
}

}  // namespace quillon
