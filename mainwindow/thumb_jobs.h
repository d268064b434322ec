#pragma once

#include <QFuture>
#include <QImage>
#include <QObject>
#include <QThreadPool>
#include <atomic>
#include <list>

#include "mainwindow/thumb_pictures.h"

namespace quillon::thumbs {

// The thumbnail work that would stall the window, done on worker threads: reading Thumbs.cds
// for the list, decoding its pictures and encoding new frames as PNG. Every result comes back
// as a signal on the UI thread. A new frame is encoded before any picture still to decode.
//
// Destroying the object drops the pictures not yet decoded and waits for the workers; results
// not delivered by then are dropped.
class ThumbJobs : public QObject {
    Q_OBJECT

public:
    explicit ThumbJobs(QObject* parent = nullptr);
    ~ThumbJobs() override;

    // Reads the file once; stored() follows.
    void read(const QString& path);
    // Waits for the reading started by read(), delivering stored() now when it has not been.
    void waitForRead();

    // decoded() follows for each picture, in the order given.
    void decode(const QList<StoredThumb>& thumbs);

    // encoded() follows.
    void encode(const QString& address, const QImage& frame);
    bool encoding(const QString& address) const;
    // Waits for every encoding still running and delivers its encoded() now.
    void finishEncoding();

signals:
    void stored(const quillon::thumbs::StoredThumbs& thumbs);
    // The picture fitted into the list's box; null when it could not be read.
    void decoded(int id, const QImage& picture);
    void encoded(const QString& address, const QByteArray& png, const QImage& picture);

private:
    struct Encoded {
        QByteArray png;
        QImage picture;
    };
    struct Encoding {
        quint64 serial = 0;
        QString address;
        QFuture<Encoded> result;
    };

    void deliverRead();
    void deliverEncoded(quint64 serial);

    QThreadPool pool_;
    std::atomic<bool> stopping_ = false;
    QFuture<StoredThumbs> reading_;
    bool readDelivered_ = true;
    std::list<Encoding> encodings_;
    quint64 lastSerial_ = 0;
};

}  // namespace quillon::thumbs
