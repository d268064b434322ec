/*
 * Maps Settings to and from the one row of the options table by field number. read lays the stored
 * values over the given defaults, skipping Null fields and blank text, and repairs window bounds
 * that are out of reach. write and writeWindowPlace each put the row into append or edit mode, set
 * their fields and post, leaving the file to the caller. The only field they share is the toolbar
 * flag.
 */
#include "settings/options_record.h"

#include <QDateTime>

#include "tables/table.h"

namespace quillon::options_record {

namespace {

// Field positions in the table. The five start pages fill 3 to 7 and the ten recipients fill 9 to
// 18, so the array sizes must match these gaps.
enum Field {
    Style = 1,
    DownloadPath,
    FirstStartPage,
    FromEMail = 8,
    FirstRecipient,
    DispWebPages = 19,
    AutoFillEMail,
    DispToolBar,
    UserName,
    WinLeft,
    WinTop,
    WinWidth,
    WinHeight,
    BackgroundPicture,
    LastUpdated
};

// A row is appended only while the table is empty; otherwise the current row is edited, so these
// writers keep to one record.
void startEditing(Table& record) {
    if (record.isEmpty()) {
        record.append();
    } else {
        record.edit();
    }
}

}  // namespace

// An empty table returns the defaults unchanged.
Settings read(const Table& record, const Settings& defaults) {
    Settings settings = defaults;
    if (record.isEmpty()) return settings;
    // "  Blue.Style " is read as "Blue.Style", while "   " keeps the default.
    const auto readText = [&record](int field, QString& setting) {
        const QVariant value = record.field(field);
        if (!value.isNull() && !value.toString().trimmed().isEmpty())
            setting = value.toString().trimmed();
    };
    const auto readFlag = [&record](int field, bool& setting) {
        const QVariant value = record.field(field);
        if (!value.isNull()) setting = value.toBool();
    };
    // Null gives the default; text that is not a number gives 0 through toInt, which the size
    // check below catches.
    const auto readNumber = [&record](int field, int initial) {
        const QVariant value = record.field(field);
        return value.isNull() ? initial : value.toInt();
    };

    readText(Style, settings.styleName);
    readText(DownloadPath, settings.downloadFolder);
    for (int i = 0; i < int(settings.startPages.size()); ++i)
        readText(FirstStartPage + i, settings.startPages[i]);
    readText(FromEMail, settings.senderAddress);
    for (int i = 0; i < int(settings.recentRecipients.size()); ++i)
        readText(FirstRecipient + i, settings.recentRecipients[i]);
    readFlag(DispWebPages, settings.showStartPages);
    readFlag(AutoFillEMail, settings.autoFillRecipients);
    readFlag(DispToolBar, settings.showSiteToolbar);
    readText(UserName, settings.deviceUserName);
    readText(BackgroundPicture, settings.backgroundPicture);

    const QRect& initial = defaults.windowBounds;
    QPoint topLeft(readNumber(WinLeft, initial.left()), readNumber(WinTop, initial.top()));
    QSize size(readNumber(WinWidth, initial.width()), readNumber(WinHeight, initial.height()));
    // A damaged record must not put the window out of reach.
    if (size.width() <= 0 || size.height() <= 0) size = kDefaultWindowBounds.size();
    if (topLeft.x() < 0 || topLeft.y() < 0) topLeft = kDefaultWindowBounds.topLeft();
    settings.windowBounds = QRect(topLeft, size);
    return settings;
}

// Blank texts are written too; read ignores them later. LastUpdated gets the local time now.
void write(Table& record, const Settings& settings) {
    startEditing(record);
    record.setField(Style, settings.styleName);
    record.setField(DownloadPath, settings.downloadFolder);
    for (int i = 0; i < int(settings.startPages.size()); ++i)
        record.setField(FirstStartPage + i, settings.startPages[i]);
    record.setField(FromEMail, settings.senderAddress);
    for (int i = 0; i < int(settings.recentRecipients.size()); ++i)
        record.setField(FirstRecipient + i, settings.recentRecipients[i]);
    record.setField(DispWebPages, settings.showStartPages);
    record.setField(AutoFillEMail, settings.autoFillRecipients);
    record.setField(DispToolBar, settings.showSiteToolbar);
    record.setField(UserName, settings.deviceUserName);
    record.setField(BackgroundPicture, settings.backgroundPicture);
    record.setField(LastUpdated, QDateTime::currentDateTime());
    record.post();
}

// The toolbar flag is written alongside the bounds.
void writeWindowPlace(Table& record, const Settings& settings) {
    startEditing(record);
    record.setField(DispToolBar, settings.showSiteToolbar);
    record.setField(WinLeft, settings.windowBounds.left());
    record.setField(WinTop, settings.windowBounds.top());
    record.setField(WinWidth, settings.windowBounds.width());
    record.setField(WinHeight, settings.windowBounds.height());
    record.post();
}

}  // namespace quillon::options_record
