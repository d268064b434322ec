#pragma once

#include <QAbstractButton>
#include <QPixmap>

// The small picture beside a password box that shows or masks the password when clicked.
// Picture 0 (a closed eye): masked; picture 1 (an open eye): in clear.
class MaskPicture : public QAbstractButton {
    Q_OBJECT

public:
    explicit MaskPicture(QWidget* parent = nullptr);

    // Shows picture 0 (16x16) or picture 1 (25x25).
    void showPicture(int index);
    int shownPicture() const;

    static QPixmap picture(int index);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int pictureIndex_ = 0;
};
