#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include "mainwindow/thumb_jobs.h"
#include "tables/table.h"

namespace quillon::thumbs {

// The stored thumbnails (Thumbs.cds), owned by the application and listed on the Thumbs tab.
//
// A folder may hold hundreds of full-size frames, so open() does not load the table on the UI
// thread: a worker reads the file and listed() brings its rows in file order; the table itself
// is loaded only when a thumbnail is looked up, stored or removed (waiting for that reading
// first). A file that cannot be read is reported once, left untouched, and the store then
// refuses every change until reload().
//
// addThumb() saves the file at once; removeThumb() leaves the file to be written when the store
// closes. The destructor writes back what is unsaved, reporting a failure instead of throwing,
// and waits for its workers, whose undelivered results are dropped.
class ThumbStore : public QObject {
    Q_OBJECT

public:
    explicit ThumbStore(QObject* parent = nullptr);
    ~ThumbStore() override;

    // Starts reading the file when it exists, else starts the table empty.
    void open(const QString& path);
    // The table is loaded (now if need be) and can take changes.
    bool ready();
    bool holds(const QString& address);

    // Stores a PNG under the address unless the address has a thumbnail already; the new
    // record's ID, or 0 when nothing was stored.
    int addThumb(const QString& name, const QString& address, const QByteArray& png);
    // Removes the first record by address order that has this address; false when none has.
    bool removeThumb(const QString& address);

    // Around a replacement of the file: flush() writes what a save would write (or the file
    // when it is missing), release() closes the table, reload() lists the new file again.
    void flush();
    void release();
    void reload();

    // The workers that read the file, decode the listed pictures and encode new frames.
    ThumbJobs& jobs() { return workers_; }

signals:
    // The thumbnails the file held, in file order; their pictures are not yet decoded.
    void listed(const quillon::thumbs::StoredThumbs& stored);
    // Every listed thumbnail is gone: the file is read again.
    void cleared();
    void thumbAdded(int id, const QString& name, const QString& address);
    void thumbRemoved(const QString& address);

private:
    void takeRead(const StoredThumbs& stored);

    Table table_;
    ThumbJobs workers_;
    bool unreadable_ = false;
};

}  // namespace quillon::thumbs
