#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

// Thumbnail pictures without any window: reading Thumbs.cds for the list, fitting pictures into
// the list's picture box and writing frames as PNG. Safe to call on any thread.
namespace quillon::thumbs {

enum ThumbField { ID = 0, URLName = 1, URL = 2, Image = 3, DateCreated = 4 };

// The picture box of a list item.
inline constexpr QSize kPictureBox{50, 50};

struct StoredThumb {
    int id = 0;
    QString name;
    QString url;
    QByteArray image;  // as stored: undecoded
};

struct StoredThumbs {
    QList<StoredThumb> thumbs;  // in file order
    QString error;              // why the file could not be read; empty when it was
};

// The records of a Thumbs.cds file in file order, without those whose Image does not even
// start like a picture. Never writes the file.
StoredThumbs readStoredThumbs(const QString& path);

// The whole frame fitted into the picture box, keeping its proportions.
QImage listPicture(const QImage& frame);
// listPicture of a stored picture; null when the bytes cannot be read as a picture.
QImage decodeListPicture(const QByteArray& bytes);

QByteArray encodePng(const QImage& frame);

}  // namespace quillon::thumbs
