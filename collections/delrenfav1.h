#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Renames the selected tile of the main window's bookmark tiles. It changes the tile's text
// only: no bookmark row and no file is ever renamed or deleted from here.
class TDelRenFav1 : public QDialog {
    Q_OBJECT

public:
    explicit TDelRenFav1(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* DelFavBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

    void OKBtnClick();
    void DelFavBtnClick();
    void CloseBtnClick();
    void HelpBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void wearMainStyle();

    // The tile read at showing; -1 when none was selected.
    int tileIndex = -1;
};

extern TDelRenFav1* DelRenFav1;
