/*
 * Runs thumbnail work on a private two-thread pool and hands the results back as signals through
 * queued calls on this object. A read of the stored thumbnails yields one stored signal, sent
 * either by the queued completion or earlier by waitForRead, whichever comes first. Decoding sends
 * one decoded signal per thumbnail. Encodings are kept in a list keyed by serial, so
 * finishEncoding can drain them at once and a later queued completion finds nothing left. The
 * destructor waits for the pool, so no job outlives the object.
 */
#include "mainwindow/thumb_jobs.h"

#include <QPromise>
#include <memory>

namespace quillon::thumbs {

namespace {

// The pool starts higher numbers first, so queued encodes run before reads and reads run before
// decodes.
enum Priority { DecodePriority = 0, ReadPriority = 1, EncodePriority = 2 };

// Runs `work` on the pool; its result is the future's. `whenDone` runs on the UI thread, in
// `context`, once the future has finished.
template <typename Work, typename Done>
auto runOn(QThreadPool& pool, Priority priority, QObject* context, Work work, Done whenDone) {
    using Result = decltype(work());
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    pool.start(
        [promise, context, work = std::move(work), whenDone = std::move(whenDone)]() mutable {
            promise->addResult(work());
            promise->finish();
            // The completion is queued only after finish(), so the future already reports finished
            // when whenDone checks it.
            QMetaObject::invokeMethod(context, std::move(whenDone), Qt::QueuedConnection);
        },
        priority);
    return future;
}

}  // namespace

ThumbJobs::ThumbJobs(QObject* parent) : QObject(parent) {
    // Two workers leave the rest of the machine to the pages being shown.
    pool_.setMaxThreadCount(2);
}

ThumbJobs::~ThumbJobs() {
    // Decode jobs that have not started yet return at once, so waitForDone does not sit through
    // them; reads and encodes still run to the end.
    stopping_ = true;
    pool_.waitForDone();
}

void ThumbJobs::read(const QString& path) {
    // Cleared so that this new read can be delivered even after an earlier read was.
    readDelivered_ = false;
    reading_ = runOn(
        pool_, ReadPriority, this, [path] { return readStoredThumbs(path); },
        [this] { deliverRead(); });
}

void ThumbJobs::waitForRead() {
    reading_.waitForFinished();
    deliverRead();
}

void ThumbJobs::deliverRead() {
    // Both the queued completion and waitForRead reach this point; the flag lets only the first
    // one emit, and an unfinished read emits nothing.
    if (readDelivered_ || !reading_.isFinished()) return;
    readDelivered_ = true;
    const StoredThumbs thumbs = reading_.result();
    // The future would keep every stored picture for as long as the program runs.
    reading_ = {};
    emit stored(thumbs);
}

void ThumbJobs::decode(const QList<StoredThumb>& thumbs) {
    for (const StoredThumb& thumb : thumbs) {
        pool_.start(
            [this, id = thumb.id, bytes = thumb.image] {
                if (stopping_) return;
                const QImage picture = decodeListPicture(bytes);
                QMetaObject::invokeMethod(
                    this, [this, id, picture] { emit decoded(id, picture); }, Qt::QueuedConnection);
            },
            DecodePriority);
    }
}

void ThumbJobs::encode(const QString& address, const QImage& frame) {
    // The serial picks out this one job even when the same address is being encoded twice.
    const quint64 serial = ++lastSerial_;
    QFuture<Encoded> result = runOn(
        pool_, EncodePriority, this,
        [frame] {
            return Encoded{encodePng(frame), listPicture(frame)};
        },
        [this, serial] { deliverEncoded(serial); });
    encodings_.push_back({serial, address, result});
}

bool ThumbJobs::encoding(const QString& address) const {
    for (const Encoding& pending : encodings_) {
        if (pending.address == address) return true;
    }
    return false;
}

void ThumbJobs::finishEncoding() {
    while (!encodings_.empty()) {
        encodings_.front().result.waitForFinished();
        // deliverEncoded removes the finished front entry, so the loop moves on; the queued
        // completion that arrives later finds no entry to deliver.
        deliverEncoded(encodings_.front().serial);
    }
}

void ThumbJobs::deliverEncoded(quint64 serial) {
    for (auto pending = encodings_.begin(); pending != encodings_.end(); ++pending) {
        if (pending->serial != serial || !pending->result.isFinished()) continue;
        const QString address = pending->address;
        const Encoded result = pending->result.result();
        // The entry is erased before the signal, so a handler that calls encoding(address) no
        // longer counts this job.
        encodings_.erase(pending);
        emit encoded(address, result.png, result.picture);
        return;
    }
}

}  // namespace quillon::thumbs
