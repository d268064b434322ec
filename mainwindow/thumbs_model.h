#pragma once

#include <QAbstractListModel>
#include <QImage>
#include <QList>
#include <QString>

namespace quillon::thumbs {

// What an item carries besides its text (name + " - " + address).
enum ThumbRole {
    TagRole = Qt::UserRole,  // the record's ID
    TagStringRole,           // the address
    StyleNameRole,           // the name
    PictureRole,             // the picture fitted into the picture box; null until decoded
    LabelWidthRole,          // the width of the label, fixed when the item was made
};

struct Thumb {
    int id = 0;
    QString name;
    QString url;
    int labelWidth = 0;
    QImage picture;
};

// The items of the thumbnail list.
class ThumbsModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // At `position`, or at the end when the list is shorter.
    void insert(int position, Thumb thumb);
    void remove(int row);
    void clear();
    // Gives the item of record `id` its picture; an item whose picture is null leaves the list.
    void setPicture(int id, const QImage& picture);

private:
    int rowOf(int id) const;

    QList<Thumb> thumbs_;
};

}  // namespace quillon::thumbs
