/*
 * Reads thumbnail records from a table file into plain values and turns pictures from stored bytes
 * into list-sized images or from frames into PNG. readStoredThumbs keeps a record only when a
 * header check on its Image passes, without decoding the whole picture. decodeListPicture goes
 * through listPicture, so every listed picture is fitted the same way.
 */
#include "mainwindow/thumb_pictures.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include "tables/schemas.h"
#include "tables/table.h"

namespace quillon::thumbs {

namespace {

// Only the format and the header size are read, so a large frame is not decoded just to keep its
// record; bytes whose format is not recognised, or whose reader reports no valid size, give false.
bool startsLikePicture(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return reader.canRead() && reader.size().isValid();
}

}  // namespace

StoredThumbs readStoredThumbs(const QString& path) {
    StoredThumbs stored;
    // Never closed: closing could write the file, and this copy only reads.
    Table table(schemas::thumbs());
    table.setFileName(path);
    try {
        // Open failures come as TableError; its message goes into error with an empty list, which
        // is how an unreadable file differs from an empty one.
        table.open();
    } catch (const TableError& error) {
        stored.error = error.message();
        return stored;
    }
    for (table.first(); !table.eof(); table.next()) {
        const QByteArray image = table.field(Image).toByteArray();
        if (!startsLikePicture(image)) continue;
        stored.thumbs.append({table.field(ID).toInt(), table.field(URLName).toString(),
                              table.field(URL).toString(), image});
    }
    return stored;
}

QImage listPicture(const QImage& frame) {
    if (frame.isNull()) return {};
    // Smaller frames are scaled up too: a 200×100 frame and a 20×10 frame both become 50×25.
    return frame.scaled(kPictureBox, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage decodeListPicture(const QByteArray& bytes) {
    QImage frame;
    if (!frame.loadFromData(bytes)) return {};
    return listPicture(frame);
}

QByteArray encodePng(const QImage& frame) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // A failed write gives an empty array, which ThumbStore::addThumb treats as nothing to store.
    if (!writer.write(frame)) return {};
    return png;
}

}  // namespace quillon::thumbs
