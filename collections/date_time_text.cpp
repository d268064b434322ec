#include "collections/date_time_text.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace quillon {

namespace {

// The locale's long time format without its time zone.
QString timeFormat(const QLocale& locale) {
    static const QRegularExpression zone(QStringLiteral("\\s*t+"));
    return locale.timeFormat(QLocale::LongFormat).remove(zone).trimmed();
}

}  // namespace

QString dateTimeText(const QVariant& value) {
    if (value.isNull()) return {};
    const QDateTime stamp = value.toDateTime();
    if (!stamp.isValid()) return value.toString();
    const QLocale locale;
    QString text = locale.toString(stamp.date(), QLocale::ShortFormat);
    if (stamp.time() != QTime(0, 0))
        text += u' ' + locale.toString(stamp.time(), timeFormat(locale));
    return text;
}

}  // namespace quillon
