/*
 * Keeps the visit history in a Table that is opened directly or read on a worker thread. Nearly
 * every operation first calls settle(), so a pending worker read is waited for and taken over
 * before the table is used. A worker read walks the rows in file order through the caller's
 * callback, then switches the index to date order. settle() swaps in the read table, or falls back
 * to open() when the read gave nothing, then calls the stored opened callback.
 */
#include "mainwindow/history_store.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMetaObject>

#include "tables/opener.h"
#include "tables/schemas.h"

namespace quillon::history {

namespace {

// Field positions used for every read and write of a row.
enum Field { ID = 0, URLName = 1, URL = 2, DateCreated = 3 };

const QString kDateOrder = QStringLiteral("DateCreated");

// Pads to two digits, so 7 becomes "07" and every part after the unpadded year has a fixed width.
QString twoDigits(int value) { return QString::number(value).rightJustified(2, u'0'); }

}  // namespace

// With a four-digit year the stamp has 14 characters, and its first eight are the day that dayOf
// takes.
QString stampOf(const QDateTime& moment) {
    const QDate date = moment.date();
    const QTime time = moment.time();
    return QString::number(date.year()) + twoDigits(date.month()) + twoDigits(date.day()) +
           twoDigits(time.hour()) + twoDigits(time.minute()) + twoDigits(time.second());
}

int VisitReader::id() const { return table_.field(ID).toInt(); }

Visit VisitReader::read() const {
    return {id(), table_.field(URLName).toString(), table_.field(URL).toString(),
            table_.field(DateCreated).toString()};
}

QStringView VisitReader::stamp() {
    // The buffer is reused for every row, which is why the returned view lasts only until the next
    // call.
    stamp_.truncate(0);
    // A null field yields a null view rather than an empty one.
    return table_.appendText(DateCreated, stamp_) ? QStringView(stamp_) : QStringView();
}

bool VisitReader::appendName(QString& to) const { return table_.appendText(URLName, to); }

bool VisitReader::appendAddress(QString& to) const { return table_.appendText(URL, to); }

namespace {

// The rows of an existing file, walked in the file's order and then put in date order; none
// when the file is missing or cannot be read, to be opened the usual way, which reports why.
std::unique_ptr<Table> readWalking(const QString& path,
                                   const std::function<void(VisitReader&)>& eachVisit) {
    // A missing file returns null before any table is built.
    if (!QFileInfo::exists(path)) return nullptr;
    auto read = std::make_unique<Table>(schemas::history());
    read->setFileName(path);
    try {
        read->open();
        VisitReader reader(*read);
        // The walk runs in file order before the index is set; setting it afterwards leaves the
        // table in date order for later use.
        for (read->first(); !read->eof(); read->next()) eachVisit(reader);
        read->setIndexFieldNames(kDateOrder);
    } catch (const std::exception&) {
        // Any exception while opening or walking drops the table, and settle() then opens the file
        // the usual way.
        return nullptr;
    }
    return read;
}

}  // namespace

HistoryStore::HistoryStore(QObject* parent)
    : QObject(parent), table_(std::make_unique<Table>(schemas::history())) {}

HistoryStore::~HistoryStore() {
    // The worker's task captures this, so the destructor waits for it to finish before the table
    // goes.
    if (reading_) reading_->rows.wait();
    closeReporting(*table_);
}

void HistoryStore::open(const QString& path) {
    // settle() clears reading_ before it calls open() itself, so this nested call returns at once.
    settle();
    if (table_->active()) return;
    openOrCreate(*table_, path);
    if (!table_->active()) return;
    // Its first view shows the visits as the file holds them; every later one in date order.
    emit reset();
    table_->setIndexFieldNames(kDateOrder);
}

void HistoryStore::openOnWorker(const QString& path, std::function<void(VisitReader&)> eachVisit,
                                std::function<void(bool walked)> opened) {
    // A call made while the store is open or already reading is ignored, and its callbacks are
    // never called.
    if (table_->active() || reading_) return;
    // Nothing to read: the panels need not wait for a worker.
    if (!QFileInfo::exists(path)) {
        open(path);
        opened(false);
        return;
    }
    reading_.emplace();
    reading_->path = path;
    reading_->opened = std::move(opened);
    // The worker reads into its own table and, when done, posts settle() to this object's thread;
    // that call finds nothing to do if another operation has settled first.
    reading_->rows = std::async(std::launch::async, [this, path, walk = std::move(eachVisit)] {
        std::unique_ptr<Table> read = readWalking(path, walk);
        QMetaObject::invokeMethod(
            this, [this] { guarded([this] { settle(); }); }, Qt::QueuedConnection);
        return read;
    });
}

void HistoryStore::settle() {
    if (!reading_) return;
    // reading_ is moved out and cleared before get(), so the nested open() and the later queued
    // settle() find nothing pending.
    Reading taken = std::move(*reading_);
    reading_.reset();
    // get() blocks until the worker finishes if it has not yet.
    std::unique_ptr<Table> read = taken.rows.get();
    const bool walked = read != nullptr;
    if (walked) {
        table_ = std::move(read);
    } else {
        open(taken.path);
    }
    // opened runs only once the table is in place, with false when the fallback open() was used.
    taken.opened(walked);
}

bool HistoryStore::isOpen() const { return table_->active(); }

int HistoryStore::count() {
    settle();
    return table_->recordCount();
}

void HistoryStore::forEachVisit(const std::function<void(const Visit&)>& step) {
    settle();
    VisitReader reader(*table_);
    for (table_->first(); !table_->eof(); table_->next()) step(reader.read());
}

void HistoryStore::forEachVisitInPlace(const std::function<void(VisitReader&)>& step) {
    settle();
    VisitReader reader(*table_);
    for (table_->first(); !table_->eof(); table_->next()) step(reader);
}

QList<Visit> HistoryStore::visits() {
    QList<Visit> all;
    forEachVisit([&all](const Visit& visit) { all.append(visit); });
    return all;
}

void HistoryStore::recordVisit(const QString& name, const QString& address) {
    settle();
    if (!table_->active()) return;
    table_->append();
    table_->setField(URLName, name);
    table_->setField(URL, address);
    table_->setField(DateCreated, stampOf(QDateTime::currentDateTime()));
    table_->post();
    // The signal carries the row just posted, read at the table's current position.
    emit visitAdded(VisitReader(*table_).read());
    // The save comes after the signal, so a save that throws still leaves the change made and
    // announced.
    table_->saveToFile();
}

void HistoryStore::deleteVisits(const QList<int>& ids) {
    settle();
    if (!table_->active()) return;
    for (const int id : ids) {
        // Each ID is looked up by the ID field; one that is not found removes nothing.
        if (table_->locate(QStringLiteral("ID"), id)) table_->remove();
    }
    emit reset();
    table_->saveToFile();
}

void HistoryStore::trimOldest(int count) {
    settle();
    table_->first();
    // Rows are removed starting from the first, up to count times, stopping early if the table
    // empties; a count of zero or less removes nothing. The file is not saved here.
    for (int removed = 0; removed < count && !table_->isEmpty(); ++removed) table_->remove();
    emit reset();
}

}  // namespace quillon::history
