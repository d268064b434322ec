#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <future>
#include <memory>
#include <optional>

#include "tables/table.h"

namespace quillon::history {

// One visit as History.cds holds it.
struct Visit {
    int id = 0;
    QString name;
    QString address;
    QString stamp;  // local time as "yyyyMMddhhmmss"; the first eight characters are its day
};

// The visit at the place of a walk, read field by field: a walk that needs only some of its
// fields decodes only those.
class VisitReader {
public:
    explicit VisitReader(const Table& table) : table_(table) {}
    int id() const;
    // The whole visit, every field decoded.
    Visit read() const;
    // Its stamp, valid until the next call; null when the stamp is.
    QStringView stamp();
    // Append its name or address to `to`; false when that is a null text.
    bool appendName(QString& to) const;
    bool appendAddress(QString& to) const;

private:
    const Table& table_;
    QString stamp_;
};

// The history of completed loads (History.cds), owned by the application and shown by the
// History tab.
//
// The file is read by open(), once, when its view first needs it; until then the store is
// empty and changes nothing. Visits read in the file's order during the reset() that open()
// emits, and in date order (oldest first, equal stamps in the order recorded) at every other
// time. recordVisit() and deleteVisits() save the file at once; a save that fails throws
// TableError after the change is made and announced, so that a later save still writes it.
// trimOldest() leaves the file to be written when the store closes. The destructor writes
// back what is unsaved, reporting a failure instead of throwing.
class HistoryStore : public QObject {
    Q_OBJECT

public:
    explicit HistoryStore(QObject* parent = nullptr);
    ~HistoryStore() override;

    // Opens the file, or starts it empty when it does not exist; a file that cannot be read is
    // reported and left untouched, and the store stays empty.
    void open(const QString& path);
    // Opens the file as open() does, reading it on a worker thread: `eachVisit` is called there
    // with every visit in the file's order, and `opened` back on this thread once the store is
    // open, with true. When the file is missing or cannot be read, it is opened the usual way
    // instead, at once when it is missing (reset() then stands for the walk), and `opened` is
    // called with false. Any other use of the store meanwhile waits for the worker first.
    void openOnWorker(const QString& path, std::function<void(VisitReader&)> eachVisit,
                      std::function<void(bool walked)> opened);
    bool isOpen() const;

    int count();
    // Walking the visits moves the table's current row, which no operation relies on.
    QList<Visit> visits();
    void forEachVisit(const std::function<void(const Visit&)>& step);
    // The same with each visit read in place, field by field.
    void forEachVisitInPlace(const std::function<void(VisitReader&)>& step);

    // Records a visit with the time of now.
    void recordVisit(const QString& name, const QString& address);
    // Removes the visits with these IDs; unknown IDs are passed over.
    void deleteVisits(const QList<int>& ids);
    // Removes the `count` earliest visits.
    void trimOldest(int count);

signals:
    // Every visit may have changed: read them again.
    void reset();
    // A visit was recorded; it is the last one in the file.
    void visitAdded(const quillon::history::Visit& visit);

private:
    // A read on a worker, not yet taken over.
    struct Reading {
        QString path;
        std::future<std::unique_ptr<Table>> rows;
        std::function<void(bool walked)> opened;
    };

    // Takes over the rows a worker read, waiting for them if need be.
    void settle();

    std::unique_ptr<Table> table_;
    std::optional<Reading> reading_;
};

// The stamp of a moment as the history stores it.
QString stampOf(const QDateTime& moment);

}  // namespace quillon::history
