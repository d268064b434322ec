/*
 * Keeps the thumbnail table behind a deferred load: open() hands an existing file to the worker's
 * read, and only a missing file gets an empty table at once. ready() later waits for that read and
 * opens the table on the UI thread, so it is the gate every lookup and change passes through.
 * unreadable_ carries a failed read or open forward so later calls refuse changes until reload()
 * clears it.
 */
#include "mainwindow/thumb_store.h"

#include <QDateTime>
#include <QFileInfo>

#include "tables/opener.h"
#include "tables/schemas.h"

namespace quillon::thumbs {

namespace {

const QString kAddressField = QStringLiteral("URL");

}  // namespace

ThumbStore::ThumbStore(QObject* parent) : QObject(parent), table_(schemas::thumbs()) {
    // The worker's result arrives as a signal on the UI thread; takeRead either reports it or
    // passes it on as listed().
    connect(&workers_, &ThumbJobs::stored, this,
            [this](const StoredThumbs& stored) { takeRead(stored); });
}

ThumbStore::~ThumbStore() { closeReporting(table_); }

void ThumbStore::open(const QString& path) {
    table_.setFileName(path);
    if (QFileInfo::exists(path)) {
        workers_.read(path);
        return;
    }
    // The new table exists only in memory and is active, so ready() skips openOrCreate; the file
    // appears with the first save or flush().
    table_.createDataSet();
    table_.setIndexFieldNames(kAddressField);
}

void ThumbStore::takeRead(const StoredThumbs& stored) {
    if (!stored.error.isEmpty()) {
        // As any table that cannot be read: reported once and left closed and untouched.
        unreadable_ = true;
        reportTableError(stored.error);
        return;
    }
    emit listed(stored);
}

bool ThumbStore::ready() {
    workers_.waitForRead();
    // Runs once per load: when openOrCreate leaves the table inactive, unreadable_ stops every
    // later ready() from trying again.
    if (!table_.active() && !unreadable_) {
        openOrCreate(table_, table_.fileName());
        unreadable_ = !table_.active();
        table_.setIndexFieldNames(kAddressField);
    }
    return table_.active();
}

bool ThumbStore::holds(const QString& address) {
    return ready() && table_.locate(kAddressField, address);
}

int ThumbStore::addThumb(const QString& name, const QString& address, const QByteArray& png) {
    // An empty PNG (a failed encoding), a table that cannot be used, or an address already present
    // all give 0, which storeThumb reads as nothing stored.
    if (png.isEmpty() || !ready() || table_.locate(kAddressField, address)) return 0;
    table_.append();
    table_.setField(URLName, name);
    table_.setField(URL, address);
    table_.setField(Image, png);
    table_.setField(DateCreated, QDateTime::currentDateTime());
    table_.post();
    // Read after post(), once the record is in the table with its ID.
    const int id = table_.field(ID).toInt();
    emit thumbAdded(id, name, address);
    table_.saveToFile();
    return id;
}

bool ThumbStore::removeThumb(const QString& address) {
    if (!holds(address)) return false;
    // holds() left the cursor on the matching record, so remove() deletes that one; the file is
    // not saved here.
    table_.remove();
    emit thumbRemoved(address);
    return true;
}

void ThumbStore::flush() {
    // A missing file is written even when nothing changed, so a table created empty by open()
    // exists on disk.
    if (table_.hasUnsavedChanges() || !QFileInfo::exists(table_.fileName())) table_.saveToFile();
}

void ThumbStore::release() { table_.close(); }

void ThumbStore::reload() {
    emit cleared();
    // cleared() empties the list before the new read's listed() refills it; resetting unreadable_
    // lets ready() try the file again.
    unreadable_ = false;
    open(table_.fileName());
}

}  // namespace quillon::thumbs
