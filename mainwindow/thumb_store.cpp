#include "mainwindow/thumb_store.h"

#include <QDateTime>
#include <QFileInfo>

#include "tables/opener.h"
#include "tables/schemas.h"

namespace quillon::thumbs {

namespace {

const QString kAddressField = QStringLiteral("URL");

}  // namespace

ThumbStore::ThumbStore(QObject* parent) : QObject(parent), table(schemas::thumbs()) {
    connect(&workers, &ThumbJobs::stored, this,
            [this](const StoredThumbs& stored) { takeRead(stored); });
}

ThumbStore::~ThumbStore() { closeReporting(table); }

void ThumbStore::open(const QString& path) {
    table.setFileName(path);
    if (QFileInfo::exists(path)) {
        workers.read(path);
        return;
    }
    table.createDataSet();
    table.setIndexFieldNames(kAddressField);
}

void ThumbStore::takeRead(const StoredThumbs& stored) {
    if (!stored.error.isEmpty()) {
        // As any table that cannot be read: reported once and left closed and untouched.
        unreadable = true;
        reportTableError(stored.error);
        return;
    }
    emit listed(stored);
}

bool ThumbStore::ready() {
    workers.waitForRead();
    if (!table.active() && !unreadable) {
        openOrCreate(table, table.fileName());
        unreadable = !table.active();
        table.setIndexFieldNames(kAddressField);
    }
    return table.active();
}

bool ThumbStore::holds(const QString& address) {
    return ready() && table.locate(kAddressField, address);
}

int ThumbStore::addThumb(const QString& name, const QString& address, const QByteArray& png) {
    if (png.isEmpty() || !ready() || table.locate(kAddressField, address)) return 0;
    table.append();
    table.setField(URLName, name);
    table.setField(URL, address);
    table.setField(Image, png);
    table.setField(DateCreated, QDateTime::currentDateTime());
    table.post();
    const int id = table.field(ID).toInt();
    emit thumbAdded(id, name, address);
    table.saveToFile();
    return id;
}

bool ThumbStore::removeThumb(const QString& address) {
    if (!holds(address)) return false;
    table.remove();
    emit thumbRemoved(address);
    return true;
}

void ThumbStore::flush() {
    if (table.hasUnsavedChanges() || !QFileInfo::exists(table.fileName())) table.saveToFile();
}

void ThumbStore::release() { table.close(); }

void ThumbStore::reload() {
    emit cleared();
    unreadable = false;
    open(table.fileName());
}

}  // namespace quillon::thumbs
