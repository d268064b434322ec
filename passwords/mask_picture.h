#pragma once

#include <QAbstractButton>
#include <QPixmap>

// The small picture beside a password box that shows or masks the password when clicked.
// Tag 0: masked (picture 0, a closed eye); Tag 1: in clear (picture 1, an open eye).
class TMaskPicture : public QAbstractButton {
    Q_OBJECT

public:
    explicit TMaskPicture(QWidget* parent = nullptr);

    int Tag = 0;
    // Shows picture 0 (16x16) or picture 1 (25x25).
    void showPicture(int index);
    int shownPicture() const;

    static QPixmap picture(int index);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int pictureIndex = 0;
};
